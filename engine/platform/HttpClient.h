#pragma once

#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Drovik::Engine {

struct HttpRequest {
    struct FormFile {
        std::string Field, FileName, ContentType, Bytes;
    };

    std::string Address;
    std::vector<std::pair<std::string, std::string>> Headers;
    /// Makes it a POST of a multipart form.
    std::optional<std::vector<FormFile>> Form;
    /// Takes a successful answer's body piece by piece, on the client's thread; throwing fails the request. It may
    /// still be called for a moment after the task was ended, so it must own what it uses.
    std::function<void(std::string_view bytes)> OnBody;
};

struct HttpResponse {
    int Status = 0;
    std::string Body; ///< decoded; empty with `OnBody`
};

/// Throws unless the address is an http or https one without control characters.
void RequireWebAddress(std::string_view address);

/// HTTP and HTTPS on a thread of its own, which keeps connections open between requests. Certificates are verified,
/// redirects followed, and a server that stalls is given up. Compressed bodies are asked for and decoded: one that
/// doesn't decode fails the request.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();

    /// Throws the reason if the transfer fails or the status isn't one of success. Ending the task aborts the request.
    Task<HttpResponse> Send(HttpRequest request);
    Task<std::string> GetText(std::string address);

    class Worker;

private:
    std::unique_ptr<Worker> m_Worker;
};

} // namespace Drovik::Engine
