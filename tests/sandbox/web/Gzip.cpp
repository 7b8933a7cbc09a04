/*
 * Packs a string into one gzip member with a single call of zlib's deflate.
 */
#include "Gzip.h"

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

#include <zlib.h>

namespace Drovik::Testing {

std::string Gzip(std::string_view bytes) {
    constexpr int GzipWindow = 15 + 16; ///< the largest window, with gzip's header and trailer in place of zlib's
    constexpr int MemoryLevel = 8;      ///< zlib's default
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindow, MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("Could not start a gzip stream");
    // Set up only once the stream has started, and frees zlib's state on the throw below as well
    // as on return.
    const ScopeExit end([&] { deflateEnd(&stream); });

    // The bound covers the worst case, so one call with Z_FINISH can complete the stream and any
    // other result is a failure. The spare bytes are cut off afterwards.
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw Error("Could not gzip {} bytes", bytes.size());
    packed.resize(stream.total_out);
    return packed;
}

} // namespace Drovik::Testing
