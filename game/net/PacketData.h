#pragma once

#include "game/net/Identifiers.h"
#include "game/net/native/BitStream.h"

#include <memory>
#include <string>
#include <vector>

namespace Drovik::Network {

/// The types that go on the wire as they are. Any other must be cast, so that a field's width is never an accident.
template <class T>
concept WireValue =
    std::same_as<T, bool> || std::same_as<T, char> || std::same_as<T, uint8_t> || std::same_as<T, uint16_t> ||
    std::same_as<T, int32_t> || std::same_as<T, uint32_t> || std::same_as<T, float>;

/// Writes and reads the fields of a packet or an RPC's payload. Copies share one stream. A field beyond the end reads
/// as zero. Texts are UTF-8 here and code page 1251 on the wire.
class PacketData {
public:
    /// A packet to send, with its id written.
    explicit PacketData(PacketType type);
    /// An extension packet to send, with its frame and then `bytes` written.
    explicit PacketData(RPC_CustomType type, std::span<const uint8_t> bytes = {});
    /// An RPC's payload to send.
    static PacketData Create();

    /// A received packet, read as far as its id, past any timestamp.
    PacketData(std::span<const uint8_t> packet, PacketType& type, bool isCopyData);
    explicit PacketData(std::shared_ptr<RakNet::BitStream> stream) : m_BitStream(std::move(stream)) {}

    /// A bool takes one bit.
    template <WireValue T>
    void Write(T value) {
        m_BitStream->Write(value);
    }

    /// The length, then the bytes. With a one-byte `Prefix` the text is cut to 255 bytes.
    template <class Prefix = int32_t>
    void Write(std::string_view text) {
        WriteText(text, sizeof(Prefix) == 1);
    }

    void WriteBytes(std::span<const uint8_t> bytes);
    /// Three floats, turned from the client's axes (y up) into the server's (z up).
    void WriteVector3(const Vector3& vector);

    /// Returns whether the value was there; it is zero if not.
    template <WireValue T>
    bool Read(T& value) {
        if (m_BitStream->Read(value))
            return true;
        value = {};
        return false;
    }

    bool ReadBool() { return Next<bool>(); }
    uint8_t ReadByte() { return Next<uint8_t>(); }
    uint16_t ReadUInt16() { return Next<uint16_t>(); }
    int32_t ReadInt32() { return Next<int32_t>(); }
    uint32_t ReadUInt32() { return Next<uint32_t>(); }
    float ReadFloat() { return Next<float>(); }

    /// Missing bytes are zeros. Throws if `length` is negative or more than `MaxMissingBytes` would be missing.
    std::vector<uint8_t> ReadBytes(int32_t length);
    static constexpr int32_t MaxMissingBytes = 64 * 1024;

    template <class Prefix = int32_t>
    std::string ReadString() {
        return ReadText(sizeof(Prefix) == 1 ? ReadByte() : ReadInt32());
    }
    /// A text in the network library's compressed form, of at most `maximum` characters.
    std::string DecodeString(size_t maximum);

    /// Three floats, turned into the client's axes.
    Vector3 ReadVector3();
    /// A length and a compressed direction, turned into the client's axes.
    Vector3 ReadVector();
    /// As on the wire: its axes are not turned.
    Quaternion ReadNormQuat();

    void IgnoreBits(int32_t count) { m_BitStream->IgnoreBits(count); }
    int32_t GetNumberOfUnreadBits() const { return m_BitStream->GetNumberOfUnreadBits(); }
    int32_t GetNumberOfBitsUsed() const { return m_BitStream->GetNumberOfBitsUsed(); }
    void* GetNativeHandle() const { return m_BitStream->GetNativeHandle(); }

private:
    template <class T>
    T Next() {
        T value{};
        Read(value);
        return value;
    }

    void WriteText(std::string_view text, bool shortPrefix);
    std::string ReadText(int32_t length);

    std::shared_ptr<RakNet::BitStream> m_BitStream;
};

} // namespace Drovik::Network
