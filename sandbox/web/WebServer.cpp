/*
 * Answers GET and POST requests on the loopback interface, from a registered handler if the path
 * has one, else from a file under the root, else with 404. The HTTP library calls the answering
 * lambda on its own threads, while other threads may add routes or collect the noted requests.
 * `m_Mutex` guards both the routes and those notes, and the lambda reaches them only through
 * `Note`. The constructor returns once the server is running, and the destructor stops it.
 */
#include "sandbox/web/WebServer.h"

#include "engine/base/Error.h"

#include <httplib.h>

namespace Drovik::Sandbox {
namespace {

// 64 << 20 is 67,108,864.
constexpr uint64_t MaxJsonSize = 64 << 20; ///< bytes, as much as the client takes in one answer

WebServer::Request Describe(const httplib::Request& request) {
    WebServer::Request described{request.path, {request.headers.begin(), request.headers.end()}};
    for (const auto& [field, part] : request.files)
        described.Uploads.push_back(fmt::format("{}:{}:{}:{}", field, part.filename, part.content_type, part.content));
    return described;
}

/// In pieces: a resource may be larger than is good for memory.
void SendFile(const Path& path, httplib::Response& response) {
    // The library calls the provider after this function has returned, so the lambda shares
    // ownership and keeps the file open.
    const auto file = std::make_shared<File>(File::OpenForReading(path));
    // The provider returns false when it reads nothing, which the library takes as a failure, so
    // an empty file gets no provider.
    if (file->Size() == 0)
        return;
    response.set_content_provider(file->Size(), "application/octet-stream",
                                  [file](size_t, size_t, httplib::DataSink& sink) {
                                      // The offset isn't used: each call reads on from where the
                                      // last one stopped, up to 64 KiB.
                                      std::array<char, 64 * 1024> buffer;
                                      const size_t count = file->Read(buffer);
                                      return count > 0 && sink.write(buffer.data(), count);
                                  });
}

bool IsJson(std::string_view path) {
    return path.ends_with(".json");
}

/// The server gzips a body of this type for a client that accepts that, which shrinks a list several times over.
void SendJson(const std::string& body, httplib::Response& response) {
    // Tells caches that the body depends on the encodings that the client accepts.
    response.set_header("Vary", "Accept-Encoding");
    response.set_content(body, "application/json");
}

void SendReply(const WebServer::Reply& reply, const httplib::Request& request, httplib::Response& response) {
    response.status = reply.Status;
    // Tested before the path, because a body that is already encoded would be gzipped a second
    // time if sent as JSON.
    if (!reply.Encoding.empty()) {
        response.set_header("Content-Encoding", reply.Encoding);
        response.set_content(reply.Body, "application/octet-stream"); // a type that the server won't code again
    } else if (IsJson(request.path)) {
        SendJson(reply.Body, response);
    } else {
        response.set_content(reply.Body, "text/html; charset=utf-8");
    }
}

} // namespace

WebServer::WebServer(Drovik::Path root) : m_Server(std::make_unique<httplib::Server>()) {
    const auto answer = [this, root](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.path.substr(1);
        // `Note` hands back a copy and has released the lock by now, so a handler may itself call
        // `Route` or `TakeRequests` without a deadlock. A handler that has just been replaced may
        // still be running.
        if (const Handler handler = Note(request.target, request.path)) {
            SendReply(handler(Describe(request)), request, response);
        } else if (!root.empty() && Files::IsSafeRelativePath(name) && std::filesystem::is_regular_file(root / name)) {
            // JSON is read whole so that it can be gzipped; other files go out in pieces.
            if (IsJson(name))
                SendJson(Files::Read(root / name, MaxJsonSize), response);
            else
                SendFile(root / name, response);
        } else {
            response.status = 404;
        }
    };
    m_Server->Get("/.*", answer).Post("/.*", answer);
    m_Server->set_tcp_nodelay(true);
    m_Server->set_keep_alive_max_count(1); // an idle connection would hold up stopping

    // Binding here and not on the thread makes the port known, and a failure throw, before the
    // constructor returns.
    const int port = m_Server->bind_to_any_port("127.0.0.1");
    if (port < 0)
        throw Error("Could not listen on a loopback port");
    m_Address = fmt::format("http://127.0.0.1:{}", port);
    m_Thread = std::jthread([this] { m_Server->listen_after_bind(); });
    while (!m_Server->is_running()) // stopping it before then would do nothing
        std::this_thread::yield();
}

// Stopping makes `listen_after_bind` return. `m_Thread` is the last member and so is destroyed
// first, which joins it while the server and the mutex still exist.
WebServer::~WebServer() {
    m_Server->stop();
}

void WebServer::Route(const std::string& path, Handler handler) {
    const std::scoped_lock lock(m_Mutex);
    // A null handler stays in the map as an empty function, which the lambda treats like a path
    // with no route.
    m_Routes[path] = std::move(handler);
}

void WebServer::Route(const std::string& path, std::string body, int status) {
    // The lambda owns the reply and returns a fresh copy for each request.
    Route(path, [reply = Reply{std::move(body), status}](const Request&) { return reply; });
}

std::vector<std::string> WebServer::TakeRequests() {
    const std::scoped_lock lock(m_Mutex);
    return std::exchange(m_Requests, {});
}

WebServer::Handler WebServer::Note(const std::string& target, const std::string& path) {
    constexpr size_t KeptRequests = 1000;
    const std::scoped_lock lock(m_Mutex);
    // Each call adds one entry, so testing for equality is enough: the 1001st request drops the
    // oldest, and 1000 remain.
    if (m_Requests.size() == KeptRequests)
        m_Requests.erase(m_Requests.begin());
    // The target is noted as it was sent, query included, while the route is looked up by the
    // decoded path.
    m_Requests.push_back(target);
    const auto route = m_Routes.find(path);
    return route == m_Routes.end() ? nullptr : route->second;
}

} // namespace Drovik::Sandbox
