#pragma once

#include "engine/math/Rotation.h"
#include "sandbox/server/MessageId.h"

#include <string>
#include <string_view>
#include <vector>

namespace Drovik::Sandbox {

enum class Delivery {
    Reliable,  ///< once, and in order with the other reliable messages of its channel
    Sequenced, ///< may be lost, but never overtakes
};

/// A message in either direction, built field by field: `Message(Rpc::ClientMessage).U32(color).Str32(text)`.
/// Texts are given as UTF-8; vectors and rotations are in the wire's axes (x east, y north, z up).
struct Message {
    explicit Message(MessageId id) : Id(id) {}

    Message& Bit(bool value);
    Message& U8(uint8_t value) { return Integer(value, 1); }
    Message& U16(uint16_t value) { return Integer(value, 2); }
    Message& U32(uint32_t value) { return Integer(value, 4); }
    Message& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    Message& F32(float value);
    Message& Vec(const Vector3& value) { return F32(value.x).F32(value.y).F32(value.z); }
    Message& Quat(const Quaternion& value) { return F32(value.w).F32(value.x).F32(value.y).F32(value.z); }
    Message& Str8(std::string_view text);
    Message& Str32(std::string_view text);
    Message& Raw(std::string_view bytes);
    Message& Zeros(size_t bits);

    // The compact forms, which only the server writes.
    Message& PackedVec(const Vector3& value);
    Message& PackedQuat(const Quaternion& value);
    Message& PackedText(std::string_view text);

    Message& Via(Delivery delivery, uint8_t channel = 0);

    MessageId Id;
    std::string Payload; ///< the bytes after the id
    size_t Bits = 0;     ///< how many bits of the payload count; a received packet has whole bytes only
    Delivery How = Delivery::Reliable;
    uint8_t Channel = 0;

private:
    Message& Integer(uint32_t value, int bytes);
    Message& TopFirst(uint32_t value, int bits);
};

/// Reads a message's fields in order. Unlike the client it forgives nothing: reading past the end throws.
class Reader {
public:
    explicit Reader(Message message) : m_Message(std::move(message)) {}

    bool Bit();
    uint8_t U8();
    uint16_t U16() { return static_cast<uint16_t>(Integer(2)); }
    uint32_t U32() { return Integer(4); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    Vector3 Vec() { return {F32(), F32(), F32()}; }
    Quaternion Quat() { return {F32(), F32(), F32(), F32()}; }
    std::string Str8();
    std::string Str32();
    std::string Raw(size_t bytes);
    /// The whole bytes that are left.
    std::string Rest() { return Raw(BitsLeft() / 8); }

    size_t BitsLeft() const { return m_Message.Bits - m_Position; }
    /// Throws if a whole byte is left.
    void ExpectEnd() const;

private:
    uint32_t Integer(int bytes);

    Message m_Message;
    size_t m_Position = 0;
};

} // namespace Drovik::Sandbox
