/*
 * Inflates a compressed HTTP body piece by piece with zlib and passes an uncoded one straight
 * through. The constructor picks the way from the coding's name. Decode carries the zlib stream
 * over from call to call, so pieces may be cut anywhere, and Finish, called after the last one,
 * tells a whole body from a cut one.
 */
#include "engine/platform/HttpClientDecoder.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <zlib.h>

#include <array>

namespace Drovik::Engine {
namespace {

constexpr int AnyHeader = 15 + 32; ///< the largest window, after a gzip or a zlib header, whichever comes
constexpr size_t PieceSize = 64 << 10;

// In " GZip" the first kept character is at 1 and the last at 4, so 4 - 1 + 1 = 4 characters give
// "gzip"; blanks alone give an empty name.
std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == text.npos ? "" : Text::ToLower(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

} // namespace

// zlib's state points back at the z_stream, which must therefore stay where it is: hence no
// copies, and a unique_ptr to hold it.
struct HttpClientDecoder::Inflater {
    Inflater() {
        if (inflateInit2(&Stream, AnyHeader) != Z_OK)
            throw Error("Could not start decoding a compressed answer");
    }
    ~Inflater() { inflateEnd(&Stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream Stream{};
    bool Ended = false; ///< at the end of a coded stream, which another may follow
    // Tells a body without any bytes, which Finish accepts, from one that was cut short.
    bool Started = false;
};

HttpClientDecoder::HttpClientDecoder(std::string_view coding) {
    const std::string name = Trimmed(coding);
    if (name == "gzip" || name == "x-gzip" || name == "deflate")
        m_Inflater = std::make_unique<Inflater>();
    else if (!name.empty() && name != "identity")
        throw Error("The server answered in a coding that isn't known here: {}", name);
}

HttpClientDecoder::~HttpClientDecoder() = default;

void HttpClientDecoder::Decode(std::string_view bytes, const Sink& sink) {
    if (!m_Inflater) {
        sink(bytes);
        return;
    }
    z_stream& stream = m_Inflater->Stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    m_Inflater->Started |= !bytes.empty();
    std::array<char, PieceSize> piece;
    // 150,000 decoded bytes come out as 65,536, 65,536 and 18,928. A full piece means that zlib
    // may hold more even with no input left, so the loop goes round again.
    do {
        if (m_Inflater->Ended) {
            if (stream.avail_in == 0)
                break;
            inflateReset(&stream); // a gzip body may hold several members one after another
            m_Inflater->Ended = false;
        }
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            m_Inflater->Ended = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            throw Error("The compressed answer is corrupt: {}", stream.msg ? stream.msg : "no reason given");
        if (const size_t produced = piece.size() - stream.avail_out)
            sink({piece.data(), produced});
        if (result == Z_BUF_ERROR) // it wants more than this piece held
            break;
    } while (stream.avail_in > 0 || stream.avail_out == 0);
}

void HttpClientDecoder::Finish() const {
    if (m_Inflater && m_Inflater->Started && !m_Inflater->Ended)
        throw Error("The compressed answer was cut short");
}

} // namespace Drovik::Engine
