/*
 * Feeds coded bodies to HttpClientDecoder in pieces of a chosen size and compares the joined
 * output with the original text. DecodeInPieces covers a decoder's whole life, from construction
 * through Decode to Finish, so a test that expects an error accepts it from any of these steps.
 */
#include "Gzip.h"
#include "engine/base/Error.h"
#include "engine/platform/HttpClientDecoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Drovik::Engine {
namespace {

/// Larger than a piece of the decoder's output, and repetitive, so that a few bytes of input make many of output.
std::string LongText() {
    std::string text;
    for (int line = 0; text.size() < 300'000; ++line)
        text += fmt::format("{{\"path\": \"Assets/{}.glb\", \"size\": {}}},\n", line, line * 37);
    return text;
}

std::string DecodeInPieces(std::string_view coded, size_t pieceSize, std::string_view coding = "gzip") {
    HttpClientDecoder decoder(coding);
    std::string decoded;
    // The last piece may be shorter: 10 bytes in pieces of 4 go as 4, 4 and 2.
    for (size_t at = 0; at < coded.size(); at += pieceSize)
        decoder.Decode(coded.substr(at, pieceSize), [&](std::string_view piece) { decoded += piece; });
    decoder.Finish();
    return decoded;
}

TEST(HttpClientDecoder, DecodesWhateverPiecesTheBodyComesIn) {
    const std::string text = LongText();
    const std::string coded = Testing::Gzip(text);
    // Single bytes split even the gzip header and trailer between calls, while the last size hands
    // over everything at once.
    for (const size_t pieceSize : {size_t{1}, size_t{7}, size_t{16384}, coded.size()})
        EXPECT_EQ(DecodeInPieces(coded, pieceSize), text) << pieceSize;
    EXPECT_EQ(DecodeInPieces(Testing::Gzip("one ") + Testing::Gzip("two"), 3), "one two"); // members one after another
    EXPECT_EQ(DecodeInPieces(text, 1000, "identity"), text);
    EXPECT_EQ(DecodeInPieces(text, 1000, ""), text);
}

TEST(HttpClientDecoder, ACutOrDamagedStreamOrUnknownCodingThrows) {
    const std::string coded = Testing::Gzip(LongText());
    std::string damaged = coded;
    // The trailer is 8 bytes, four of checksum and then four of length, so the sixth from the end
    // lies in the checksum and the text itself still unpacks.
    damaged[damaged.size() - 6] ^= 0x01; // the checksum's
    for (const auto& [name, body] : {std::pair{"cut", coded.substr(0, coded.size() / 2)},
                                     {"without its trailer", coded.substr(0, coded.size() - 8)},
                                     {"damaged", damaged},
                                     {"followed by noise", coded + "noise"}})
        EXPECT_THROW(DecodeInPieces(body, 4096), Error) << name;
    EXPECT_THROW(HttpClientDecoder("br"), Error);
}

} // namespace
} // namespace Drovik::Engine
