#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace Drovik::Engine {

/// Undoes the content coding of an HTTP body as it arrives: none, gzip or deflate. It knows where the coded stream
/// ends, so an answer that was cut short fails instead of passing for a shorter one.
class HttpClientDecoder {
public:
    using Sink = std::function<void(std::string_view decoded)>;

    /// The codings that it decodes, as a request's "Accept-Encoding" names them.
    static constexpr const char* Accepted = "gzip, deflate";

    /// `coding` is the answer's "Content-Encoding", empty without one. Throws for a coding it doesn't know.
    explicit HttpClientDecoder(std::string_view coding);
    ~HttpClientDecoder();

    /// Hands what the bytes decode to on to `sink`. Throws if they aren't in the coding.
    void Decode(std::string_view bytes, const Sink& sink);
    /// Throws unless the body ended where its coded stream does.
    void Finish() const;

private:
    struct Inflater;
    std::unique_ptr<Inflater> m_Inflater; ///< null for a body that isn't coded
};

} // namespace Drovik::Engine
