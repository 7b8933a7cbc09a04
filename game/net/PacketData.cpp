/*
 * Builds and reads messages on a bit stream. The constructors write or read the ids at the front,
 * and the other methods carry on from there, so fields must be read in the order in which they
 * were written. Text passes through `CodePage` on its way in and out, and vectors have their y and
 * z swapped, as the wire has them the other way round.
 */
#include "game/net/PacketData.h"

#include "engine/base/Error.h"
#include "game/net/CodePage.h"

namespace Drovik::Network {
namespace {

constexpr int32_t TimestampBits = 64;
/// A compressed vector no longer than this comes without a direction.
constexpr float MinVectorLength = 0.00001f;
constexpr float HalfUInt16 = 32767.5f;

} // namespace

PacketData PacketData::Create() {
    return PacketData(std::make_shared<RakNet::BitStream>());
}

PacketData::PacketData(PacketType type) : PacketData(Create()) {
    Write(static_cast<uint8_t>(type));
}

// The bytes follow the 16-bit type directly, with no length before them.
PacketData::PacketData(RPC_CustomType type, std::span<const uint8_t> bytes) : PacketData(PacketType::ID_CUSTOM_RPC) {
    Write(static_cast<uint16_t>(type));
    WriteBytes(bytes);
}

PacketData::PacketData(std::span<const uint8_t> packet, PacketType& type, bool isCopyData)
    : m_BitStream(std::make_shared<RakNet::BitStream>(packet, isCopyData)) {
    type = PacketType{ReadByte()};
    // A packet may start with a timestamp: after 40 and 8 bytes of time, a 207 makes `type`
    // `ID_PLAYER_SYNC`.
    if (type == PacketType::ID_TIMESTAMP) {
        IgnoreBits(TimestampBits);
        type = PacketType{ReadByte()};
    }
}

void PacketData::WriteBytes(std::span<const uint8_t> bytes) {
    if (!bytes.empty())
        m_BitStream->WriteBits(bytes.data(), static_cast<int32_t>(bytes.size() * 8));
}

void PacketData::WriteText(std::string_view text, bool shortPrefix) {
    std::string bytes = CodePage::Encode(text);
    if (shortPrefix) {
        // Cut after encoding, when a character is one byte, so none is split: 300 characters
        // become 255, and the prefix says 255.
        bytes.resize(std::min<size_t>(bytes.size(), UINT8_MAX));
        Write(static_cast<uint8_t>(bytes.size()));
    } else {
        Write(static_cast<int32_t>(bytes.size()));
    }
    WriteBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// (1, 2, 3) is written as 1, 3, 2; `ReadVector3` swaps it back.
void PacketData::WriteVector3(const Vector3& vector) {
    Write(vector.x);
    Write(vector.z);
    Write(vector.y);
}

std::vector<uint8_t> PacketData::ReadBytes(int32_t length) {
    const int32_t left = GetNumberOfUnreadBits() / 8;
    // Checked before the vector is made, so a wrong length can't claim a huge buffer. Up to
    // `MaxMissingBytes` may be missing at the end.
    if (length < 0 || length - left > MaxMissingBytes)
        throw Error("A length of {} bytes does not fit a message with {} left", length, left);

    // Starts as zeros, which is what missing bytes stay: a length of 10 with 8 left, where that is
    // allowed, ends in two zeros.
    std::vector<uint8_t> bytes(length);
    if (const int32_t present = std::min(length, left); present > 0)
        m_BitStream->ReadBits(bytes.data(), present * 8);
    // Also skips the odd bits that the division by 8 left out, so the stream is at its end.
    if (length > left)
        IgnoreBits(GetNumberOfUnreadBits());
    return bytes;
}

std::string PacketData::ReadText(int32_t length) {
    const std::vector<uint8_t> bytes = ReadBytes(length);
    return CodePage::Decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string PacketData::DecodeString(size_t maximum) {
    std::string bytes(maximum, '\0');
    m_BitStream->DecodeString(bytes);
    // `c_str()` ends the text at the first zero, which drops the unused rest of the buffer.
    return CodePage::Decode(bytes.c_str());
}

Vector3 PacketData::ReadVector3() {
    // The braces matter: they fix the reads from left to right, which the arguments of an ordinary
    // call would not.
    const Vector3 wire{ReadFloat(), ReadFloat(), ReadFloat()};
    return {wire.x, wire.z, wire.y};
}

Vector3 PacketData::ReadVector() {
    const float length = ReadFloat();
    // Negated so that NaN gets in here too. The three components aren't read, as a short vector
    // comes without them.
    if (!(length > MinVectorLength))
        return Vector3(std::isfinite(length) ? 0 : length); // a bad number must show, for its record to be dropped
    const Vector3 wire{ReadUInt16(), ReadUInt16(), ReadUInt16()};
    // Maps 0..65535 to -1..1: 0 gives -1 and 65535 / 32767.5 - 1 gives 1.
    return length * (Vector3(wire.x, wire.z, wire.y) / HalfUInt16 - 1.f);
}

Quaternion PacketData::ReadNormQuat() {
    Quaternion rotation;
    // A rotation that can't be read becomes a default one, not a half-filled one.
    return m_BitStream->ReadNormQuat(rotation) ? rotation : Quaternion();
}

} // namespace Drovik::Network
