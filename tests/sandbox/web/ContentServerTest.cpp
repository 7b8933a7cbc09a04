/*
 * Checks the compression of web answers from both ends. RawGet talks to the server over a bare
 * socket, so the headers and the coded bytes can be seen, while the fixture's Get goes through
 * HttpClient and sees the decoded text. Both are held against the published files on disk, and
 * routes added by a test supply answers in a coding of its choice.
 */
#include "Gzip.h"
#include "engine/platform/HttpClient.h"
#include "sandbox/web/WebServer.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Drovik::Sandbox {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The sandbox's own lists, as the build published them.
Path PublishedContent() {
    return (Files::ExecutableFolder() / "../content/Android").lexically_normal();
}

/// The whole answer as it came over the connection, head and body, undecoded.
std::string RawGet(const std::string& address, const std::string& path, const std::string& acceptEncoding) {
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    // Asking for the connection to be closed is what ends the reading loop below; on a connection
    // kept open, recv would go on waiting after the answer.
    std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n", path);
    if (!acceptEncoding.empty())
        request += fmt::format("Accept-Encoding: {}\r\n", acceptEncoding);
    request += "\r\n";
    EXPECT_EQ(send(socket, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string answer;
    std::array<char, 64 * 1024> buffer;
    // Zero means that the server has closed the connection and a negative count is an error;
    // either ends the loop.
    for (ssize_t count; (count = recv(socket, buffer.data(), buffer.size(), 0)) > 0;)
        answer.append(buffer.data(), count);
    close(socket);
    return answer;
}

// Returns a view into the answer, which must outlive it. Without the blank line that ends the
// head, the body is empty.
std::string_view BodyOf(std::string_view answer) {
    const size_t end = answer.find("\r\n\r\n");
    return end == answer.npos ? "" : answer.substr(end + 4);
}

class ContentServerTest : public Testing::SceneTest {
protected:
    std::string Get(const std::string& path) { return Await(m_Client.GetText(m_Server.Address() + path)); }

    // Declared before the client, so it is destroyed after it.
    WebServer m_Server{PublishedContent()};
    Engine::HttpClient m_Client;
};

TEST_F(ContentServerTest, TheClientDecodesAGzippedList) {
    const std::string list = Files::Read(PublishedContent() / "files.json");
    EXPECT_EQ(Get("/files.json"), list);
    // The route answers with the header it was sent, which shows that the client asks for
    // compression without being told to.
    m_Server.Route("/info.json", [](const WebServer::Request& request) {
        const auto asked = request.Headers.find("Accept-Encoding");
        return WebServer::Reply{asked == request.Headers.end() ? "none" : asked->second};
    });
    EXPECT_EQ(Get("/info.json"), "gzip, deflate");
}

TEST_F(ContentServerTest, TheResourceListTravelsSeveralTimesSmaller) {
    const std::string plain = RawGet(m_Server.Address(), "/files.json", "");
    const std::string packed = RawGet(m_Server.Address(), "/files.json", "gzip, deflate");
    EXPECT_THAT(plain, Not(HasSubstr("Content-Encoding")));
    EXPECT_THAT(packed, HasSubstr("Content-Encoding: gzip"));
    EXPECT_EQ(BodyOf(plain), Files::Read(PublishedContent() / "files.json"));

    // Both sizes include the head, so this is the saving on the whole answer: 400,000 bytes
    // against 100,000 would give 4.
    const double ratio = static_cast<double>(plain.size()) / static_cast<double>(packed.size());
    std::cout << fmt::format("files.json: {} bytes on the wire, {} gzipped: {:.2f} times smaller\n", plain.size(),
                             packed.size(), ratio);
    EXPECT_GT(ratio, 3.5);
}

TEST_F(ContentServerTest, AnAnswerThatIsNotCompressedIsReadAsItIs) {
    // An archive goes as it is, in pieces, whatever the client accepts.
    const std::string archive = "/files/webview.zip";
    EXPECT_THAT(RawGet(m_Server.Address(), archive, "gzip, deflate"), Not(HasSubstr("Content-Encoding")));
    // The leading slash is dropped because joining an absolute path would replace the folder
    // instead of extending it.
    EXPECT_EQ(Get(archive), Files::Read(PublishedContent() / archive.substr(1)));
    m_Server.Route("/as-it-is.json",
                   [](const WebServer::Request&) { return WebServer::Reply{R"({"a":1})", 200, "identity"}; });
    EXPECT_EQ(Get("/as-it-is.json"), R"({"a":1})");
}

TEST_F(ContentServerTest, ACutOrCorruptGzipBodyIsAFailure) {
    const std::string whole = Testing::Gzip(Files::Read(PublishedContent() / "files.json"));
    std::string damaged = whole;
    // Flips four bits in the middle of the compressed data, leaving the gzip header and the length
    // as they were.
    damaged[whole.size() / 2] ^= 0x55;
    for (const auto& [path, body] : {std::pair{"/cut.json", whole.substr(0, whole.size() / 2)},
                                     {"/damaged.json", damaged},
                                     {"/noise.json", std::string("not gzip at all")}}) {
        // The body is captured by value, as the route stays in the server after this round of the
        // loop.
        m_Server.Route(path, [body](const WebServer::Request&) { return WebServer::Reply{body, 200, "gzip"}; });
        EXPECT_THROW(Get(path), Error) << path;
    }
}

} // namespace
} // namespace Drovik::Sandbox
