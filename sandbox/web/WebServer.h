#pragma once

#include "engine/base/Files.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace Drovik::Sandbox {

/// An HTTP server on a free loopback port, with threads of its own. Every method is safe on any thread. What it
/// answers for a path that ends in ".json" is gzipped for a client that accepts that.
class WebServer {
public:
    struct Request {
        std::string Path; ///< decoded
        std::multimap<std::string, std::string> Headers;
        std::vector<std::string> Uploads; ///< "field:file name:type:bytes" for each part of a form
    };

    struct Reply {
        std::string Body;
        int Status = 200;
        /// The "Content-Encoding" of a body that is encoded already, which then goes out as it is.
        std::string Encoding;
    };

    using Handler = std::function<Reply(const Request&)>;

    /// Serves the files under `root`, unless that is empty.
    explicit WebServer(Drovik::Path root = {});
    ~WebServer();

    /// Without a trailing slash.
    const std::string& Address() const { return m_Address; }

    /// Answers a path in place of any file or earlier handler; null takes that back.
    void Route(const std::string& path, Handler handler);
    void Route(const std::string& path, std::string body, int status = 200);

    /// The paths asked for since the last call, as they were sent. Only the latest are kept.
    std::vector<std::string> TakeRequests();

private:
    Handler Note(const std::string& target, const std::string& path);

    std::mutex m_Mutex;
    std::map<std::string, Handler> m_Routes;
    std::vector<std::string> m_Requests;
    std::unique_ptr<httplib::Server> m_Server;
    std::string m_Address;
    std::jthread m_Thread;
};

} // namespace Drovik::Sandbox
