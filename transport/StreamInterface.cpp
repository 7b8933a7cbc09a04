#include "transport/Interface.h"
#include "transport/Stream.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

using Drovik::Transport::Stream;

namespace {

constexpr uint8_t FirstBit = 0x80;
/// The characters that a packed text holds in five bits; the others take nine.
constexpr std::string_view CommonCharacters = " etaoins\xEE\xE5\xE0\xE8\xED\xF2\xF1\xF0";

Stream& Of(void* handle) {
    return *static_cast<Stream*>(handle);
}

uint32_t NotNegative(int32_t count) {
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

std::optional<char> ReadPackedCharacter(Stream& stream) {
    uint8_t isCommon = 0;
    uint8_t code = 0;
    if (!stream.ReadBits(&isCommon, 1) || !stream.ReadBits(&code, isCommon ? 4 : 8))
        return std::nullopt;
    return isCommon ? CommonCharacters[code >> 4] : static_cast<char>(code);
}

} // namespace

void* CreateBitStream() {
    return Stream::CreateEmpty();
}

void* CreateBitStreamWithData(const uint8_t* data, uint32_t length, int32_t copy) {
    return Stream::CreateOver({data, length}, copy != 0);
}

void BS_WriteBool(void* stream, int32_t value) {
    const uint8_t bit = value ? FirstBit : 0;
    Of(stream).WriteBits(&bit, 1);
}

void BS_WriteChar(void* stream, char value) {
    Of(stream).Write(value);
}

void BS_WriteByte(void* stream, uint8_t value) {
    Of(stream).Write(value);
}

void BS_WriteUInt16(void* stream, uint16_t value) {
    Of(stream).Write(value);
}

void BS_WriteInt32(void* stream, int32_t value) {
    Of(stream).Write(value);
}

void BS_WriteUInt32(void* stream, uint32_t value) {
    Of(stream).Write(value);
}

void BS_WriteFloat(void* stream, float value) {
    Of(stream).Write(value);
}

void BS_WriteBits(void* stream, const uint8_t* bytes, int32_t bitCount) {
    Of(stream).WriteBits(bytes, NotNegative(bitCount));
}

int32_t BS_ReadBool(void* stream, int32_t* value) {
    uint8_t bit = 0;
    if (!Of(stream).ReadBits(&bit, 1))
        return false;
    *value = bit != 0;
    return true;
}

int32_t BS_ReadByte(void* stream, uint8_t* value) {
    return Of(stream).Read(*value);
}

int32_t BS_ReadUInt16(void* stream, uint16_t* value) {
    return Of(stream).Read(*value);
}

int32_t BS_ReadInt32(void* stream, int32_t* value) {
    return Of(stream).Read(*value);
}

int32_t BS_ReadUInt32(void* stream, uint32_t* value) {
    return Of(stream).Read(*value);
}

int32_t BS_ReadFloat(void* stream, float* value) {
    return Of(stream).Read(*value);
}

int32_t BS_ReadBits(void* stream, uint8_t* bytes, int32_t bitCount) {
    return bitCount >= 0 && Of(stream).ReadBits(bytes, NotNegative(bitCount));
}

int32_t BS_ReadNormQuat(void* stream, float* w, float* x, float* y, float* z) {
    std::array<int16_t, 4> parts{};
    if (!Of(stream).Read(parts))
        return false;
    if (parts == std::array<int16_t, 4>{})
        parts[0] = 1;
    float sqrLength = 0;
    for (const float part : parts)
        sqrLength += part * part;
    const float scale = 1 / std::sqrt(sqrLength);
    *w = parts[0] * scale;
    *x = parts[1] * scale;
    *y = parts[2] * scale;
    *z = parts[3] * scale;
    return true;
}

int32_t BS_ReadVector(void* stream, float* x, float* y, float* z) {
    return Of(stream).Read(*x) && Of(stream).Read(*y) && Of(stream).Read(*z);
}

void BS_IgnoreBits(void* stream, int32_t bitCount) {
    Of(stream).Skip(NotNegative(bitCount));
}

void BS_DecodeString(char* output, int32_t maxLength, void* stream) {
    uint16_t length = 0;
    Of(stream).Read(length);
    int32_t stored = 0;
    // What doesn't fit is still read, so that the fields after the text stay in place.
    for (; length > 0; --length) {
        const std::optional<char> character = ReadPackedCharacter(Of(stream));
        if (!character)
            break;
        if (stored < maxLength)
            output[stored++] = *character;
    }
    if (stored < maxLength)
        output[stored] = '\0';
}

int32_t BS_GetNumberOfUnreadBits(void* stream) {
    return static_cast<int32_t>(Of(stream).BitsUnread());
}

int32_t BS_GetNumberOfBitsUsed(void* stream) {
    return static_cast<int32_t>(Of(stream).BitsUsed());
}
