/*
 * Writes and reads message payloads as a stream of bits, with no padding between fields. Writers
 * end in Message::Bit and readers in Reader::Bit, so a field may start in the middle of a byte.
 * Numbers go low byte first, but each byte goes top bit first. Fields carry no tags, so they must
 * be read in the order they were written.
 */
#include "sandbox/server/Message.h"

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"

#include <iconv.h>

#include <bit>

namespace Drovik::Sandbox {
namespace {

/// Characters that the target lacks are left out.
std::string Convert(std::string_view text, const char* from, const char* to) {
    std::string input(text);
    // Three bytes for each input byte suffice: a CP1251 character takes at most three in UTF-8,
    // and the other direction never grows.
    std::string output(text.size() * 3, '\0');
    char* source = input.data();
    char* target = output.data();
    size_t sourceLeft = input.size();
    size_t targetLeft = output.size();
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw Error("No conversion from {} to {}", from, to);
    iconv(converter, &source, &sourceLeft, &target, &targetLeft);
    iconv_close(converter);
    output.resize(output.size() - targetLeft);
    return output;
}

std::string ToWire(std::string_view text) {
    return Convert(text, "UTF-8", "CP1251//IGNORE");
}

std::string FromWire(std::string_view bytes) {
    return Convert(bytes, "CP1251", "UTF-8//IGNORE");
}

} // namespace

Message& Message::Bit(bool value) {
    // A new byte starts at each multiple of eight, so Payload holds Bits / 8 bytes, rounded up.
    // With Bits at 2 the mask below is 0x80 >> 2 = 0x20.
    if (Bits % 8 == 0)
        Payload.push_back(0);
    if (value)
        Payload.back() = static_cast<char>(Payload.back() | 0x80 >> Bits % 8);
    ++Bits;
    return *this;
}

Message& Message::TopFirst(uint32_t value, int bits) {
    while (bits-- > 0)
        Bit(value >> bits & 1);
    return *this;
}

Message& Message::Integer(uint32_t value, int bytes) {
    // 0x1234 in two bytes goes out as 0x34, 0x12.
    for (int i = 0; i < bytes; ++i)
        TopFirst(value >> i * 8, 8);
    return *this;
}

Message& Message::F32(float value) {
    return U32(std::bit_cast<uint32_t>(value));
}

Message& Message::Str8(std::string_view text) {
    // The cut comes after the conversion, when each character is one byte, so none is split and
    // the size fits its byte.
    const std::string bytes = ToWire(text).substr(0, UINT8_MAX);
    return U8(static_cast<uint8_t>(bytes.size())).Raw(bytes);
}

Message& Message::Str32(std::string_view text) {
    const std::string bytes = ToWire(text);
    return U32(static_cast<uint32_t>(bytes.size())).Raw(bytes);
}

Message& Message::Raw(std::string_view bytes) {
    for (const char byte : bytes)
        U8(static_cast<uint8_t>(byte));
    return *this;
}

Message& Message::Zeros(size_t bits) {
    while (bits-- > 0)
        Bit(false);
    return *this;
}

Message& Message::PackedVec(const Vector3& value) {
    const float length = Math::Length(value);
    F32(length);
    // Each axis of the direction maps -1..1 to 0..65535: (3, 4, 0) has length 5, and its x gives
    // 1.6 * 32767.5 = 52428. A vector near zero sends its length alone, which avoids dividing by
    // zero.
    for (int axis = 0; axis < 3 && length > 0.00001f; ++axis)
        U16(RoundTo<uint16_t>((value[axis] / length + 1) * 32767.5));
    return *this;
}

Message& Message::PackedQuat(const Quaternion& value) {
    const Quaternion unit = Math::Normalize(value);
    for (const float part : {unit.w, unit.x, unit.y, unit.z})
        U16(static_cast<uint16_t>(RoundTo<int16_t>(part * INT16_MAX)));
    return *this;
}

Message& Message::PackedText(std::string_view text) {
    // Sixteen characters of one byte each, so that an index fits four bits. A listed character
    // costs 5 bits and another 9; 'e', at index 1, goes as 1 0001.
    static const std::string common = ToWire(" etaoinsоеаинтср");
    const std::string bytes = ToWire(text).substr(0, UINT16_MAX);
    U16(static_cast<uint16_t>(bytes.size()));
    for (const char byte : bytes) {
        if (const size_t index = common.find(byte); index != std::string::npos)
            Bit(true).TopFirst(static_cast<uint32_t>(index), 4);
        else
            Bit(false).U8(static_cast<uint8_t>(byte));
    }
    return *this;
}

Message& Message::Via(Delivery delivery, uint8_t channel) {
    How = delivery;
    Channel = channel;
    return *this;
}

bool Reader::Bit() {
    // The check comes before the step, so m_Position never passes Bits and BitsLeft cannot wrap.
    if (BitsLeft() == 0)
        throw Error("Message {} is too short", m_Message.Id.Number);
    const size_t position = m_Position++;
    return m_Message.Payload[position / 8] & 0x80 >> position % 8;
}

uint8_t Reader::U8() {
    int value = 0;
    for (int i = 0; i < 8; ++i)
        value = value * 2 + Bit();
    return static_cast<uint8_t>(value);
}

uint32_t Reader::Integer(int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint32_t{U8()} << i * 8;
    return value;
}

float Reader::F32() {
    return std::bit_cast<float>(U32());
}

std::string Reader::Str8() {
    return FromWire(Raw(U8()));
}

std::string Reader::Str32() {
    return FromWire(Raw(U32()));
}

std::string Reader::Raw(size_t bytes) {
    std::string result;
    while (result.size() < bytes)
        result.push_back(static_cast<char>(U8()));
    return result;
}

void Reader::ExpectEnd() const {
    // Up to seven spare bits pass, since a packet arrives in whole bytes and its fields may end
    // within one.
    if (BitsLeft() >= 8)
        throw Error("Message {} is {} bits too long", m_Message.Id.Number, BitsLeft());
}

} // namespace Drovik::Sandbox
