#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace Drovik::Transport {

static_assert(std::endian::native == std::endian::little, "Values are copied to and from the wire as they lie");

/// A run of bits, most significant first. Callers release it with `free` and keep its address, so the bytes follow
/// the header in the same allocation and can't grow.
class Stream {
public:
    static constexpr uint32_t WriteCapacity = 64 * 1024; ///< bytes

    /// Both give null when memory runs out.
    static Stream* CreateEmpty();
    static Stream* CreateOver(std::span<const uint8_t> bytes, bool copy);

    /// Of a last, partial byte the high bits are taken.
    void WriteBits(const uint8_t* source, uint32_t count);
    /// A read beyond the end fails, leaves `target` alone and uses up the rest, so that every later read fails too.
    bool ReadBits(uint8_t* target, uint32_t count);
    bool Skip(uint32_t count);

    template <class T>
    void Write(T value) {
        WriteBits(reinterpret_cast<const uint8_t*>(&value), sizeof(T) * 8);
    }

    template <class T>
    bool Read(T& value) {
        return ReadBits(reinterpret_cast<uint8_t*>(&value), sizeof(T) * 8);
    }

    uint32_t BitsUsed() const { return m_Used; }
    uint32_t BitsUnread() const { return m_Used - m_Position; }
    std::span<const uint8_t> Bytes() const { return {m_Bytes, (m_Used + 7) / 8}; }
    /// A write didn't fit; such a stream must not be sent.
    bool HasOverflowed() const { return m_Overflowed; }

private:
    static Stream* Allocate(size_t byteCount);
    uint8_t* OwnBytes() { return reinterpret_cast<uint8_t*>(this + 1); }

    const uint8_t* m_Bytes = nullptr;
    // In bits.
    uint32_t m_Capacity = 0;
    uint32_t m_Used = 0;
    uint32_t m_Position = 0;
    bool m_Overflowed = false;
};

} // namespace Drovik::Transport
