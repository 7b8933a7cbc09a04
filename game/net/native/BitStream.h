#pragma once

#include "engine/math/Rotation.h"
#include "game/net/native/Native.h"

#include <span>

namespace Drovik::Network::RakNet {

/// Owns one stream of the network library. Values follow each other bit by bit; a read returns false if too few bits
/// are left.
class BitStream {
public:
    /// Empty, for writing.
    BitStream();
    /// For reading. Without `copy`, the bytes must outlive the reads.
    BitStream(std::span<const uint8_t> bytes, bool copy);
    ~BitStream();
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    void Write(bool value) { m_Api.BS_WriteBool(m_Handle, value); }
    void Write(char value) { m_Api.BS_WriteChar(m_Handle, value); }
    void Write(uint8_t value) { m_Api.BS_WriteByte(m_Handle, value); }
    void Write(uint16_t value) { m_Api.BS_WriteUInt16(m_Handle, value); }
    void Write(int32_t value) { m_Api.BS_WriteInt32(m_Handle, value); }
    void Write(uint32_t value) { m_Api.BS_WriteUInt32(m_Handle, value); }
    void Write(float value) { m_Api.BS_WriteFloat(m_Handle, value); }
    void WriteBits(const uint8_t* bytes, int32_t bitCount) { m_Api.BS_WriteBits(m_Handle, bytes, bitCount); }

    bool Read(bool& value);
    bool Read(uint8_t& value) { return m_Api.BS_ReadByte(m_Handle, &value); }
    bool Read(uint16_t& value) { return m_Api.BS_ReadUInt16(m_Handle, &value); }
    bool Read(int32_t& value) { return m_Api.BS_ReadInt32(m_Handle, &value); }
    bool Read(uint32_t& value) { return m_Api.BS_ReadUInt32(m_Handle, &value); }
    bool Read(float& value) { return m_Api.BS_ReadFloat(m_Handle, &value); }
    bool ReadBits(uint8_t* bytes, int32_t bitCount) { return m_Api.BS_ReadBits(m_Handle, bytes, bitCount); }
    bool ReadNormQuat(Quaternion& q) { return m_Api.BS_ReadNormQuat(m_Handle, &q.w, &q.x, &q.y, &q.z); }
    void IgnoreBits(int32_t bitCount) { m_Api.BS_IgnoreBits(m_Handle, bitCount); }
    /// Zero-terminated when shorter than `output`.
    void DecodeString(std::span<char> output);

    int32_t GetNumberOfUnreadBits() const { return m_Api.BS_GetNumberOfUnreadBits(m_Handle); }
    int32_t GetNumberOfBitsUsed() const { return m_Api.BS_GetNumberOfBitsUsed(m_Handle); }
    void* GetNativeHandle() const { return m_Handle; }

private:
    const Native& m_Api = Native::Api();
    void* m_Handle;
};

} // namespace Drovik::Network::RakNet
