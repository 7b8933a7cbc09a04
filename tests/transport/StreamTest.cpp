#include "transport/Interface.h"

#include <gmock/gmock.h>

namespace {

using Bytes = std::vector<uint8_t>;
using Handle = std::unique_ptr<void, decltype(&std::free)>;

Handle Over(const Bytes& bytes) {
    return {CreateBitStreamWithData(bytes.data(), static_cast<uint32_t>(bytes.size()), true), std::free};
}

TEST(Stream, WritesBitsFromTheTopAndIntegersLittleEndian) {
    const Handle stream(CreateBitStream(), std::free);
    const uint8_t threeBits = 0xBF;
    BS_WriteBool(stream.get(), 7);
    BS_WriteUInt16(stream.get(), 0x1234);
    BS_WriteBits(stream.get(), &threeBits, 3);
    BS_WriteFloat(stream.get(), 1);
    ASSERT_EQ(BS_GetNumberOfBitsUsed(stream.get()), 52);

    Bytes bytes(7);
    ASSERT_TRUE(BS_ReadBits(stream.get(), bytes.data(), 52));
    EXPECT_EQ(bytes, (Bytes{0x9A, 0x09, 0x50, 0x00, 0x08, 0x03, 0xF0}));
}

TEST(Stream, AFailedReadUsesUpTheRest) {
    const Handle stream = Over({1, 2, 3});
    int32_t wide = 7;
    uint8_t narrow = 7;
    BS_IgnoreBits(stream.get(), -8);
    EXPECT_FALSE(BS_ReadInt32(stream.get(), &wide));
    EXPECT_FALSE(BS_ReadByte(stream.get(), &narrow));
    EXPECT_EQ(wide + narrow, 14);
    BS_IgnoreBits(stream.get(), INT32_MAX);
    EXPECT_EQ(BS_GetNumberOfUnreadBits(stream.get()), 0);
}

TEST(Stream, ReadsQuaternionsOfUnitLength) {
    const Handle stream = Over({0x03, 0, 0, 0, 0xFC, 0xFF, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0});
    std::array<float, 4> q{};
    ASSERT_TRUE(BS_ReadNormQuat(stream.get(), &q[0], &q[1], &q[2], &q[3]));
    EXPECT_THAT(q, testing::Pointwise(testing::FloatEq(), {0.6f, 0.f, -0.8f, 0.f}));
    ASSERT_TRUE(BS_ReadNormQuat(stream.get(), &q[0], &q[1], &q[2], &q[3]));
    EXPECT_THAT(q, testing::ElementsAre(1, 0, 0, 0));
}

TEST(Stream, DecodesPackedTextWithinTheBuffer) {
    // "Set": 0 01010011, 1 0001, 1 0010, then five bits of the next field.
    const Bytes packed{3, 0, 0x29, 0xC6, 0x5F};
    for (const std::string expected : {"", "Se", "Set"}) {
        const Handle stream = Over(packed);
        std::string text(expected.size() + 1, '#');
        BS_DecodeString(text.data(), static_cast<int32_t>(expected.size()), stream.get());
        EXPECT_EQ(text, expected + '#');
        EXPECT_EQ(BS_GetNumberOfUnreadBits(stream.get()), 5);
    }

    std::string text(8, '#');
    BS_DecodeString(text.data(), 8, Over({0xFF, 0xFF, 0x29, 0xC4}).get());
    EXPECT_STREQ(text.c_str(), "Se");
}

} // namespace
