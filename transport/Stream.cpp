#include "transport/Stream.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace Drovik::Transport {
namespace {

/// The interface counts bits in an int32.
constexpr size_t MaxBytes = INT32_MAX / 8;

uint8_t HighBits(unsigned byte, uint32_t count) {
    return static_cast<uint8_t>(byte & (0xFF00u >> count));
}

} // namespace

Stream* Stream::Allocate(size_t byteCount) {
    void* memory = std::malloc(sizeof(Stream) + byteCount);
    if (!memory)
        return nullptr;
    auto* stream = new (memory) Stream;
    stream->m_Bytes = stream->OwnBytes();
    return stream;
}

Stream* Stream::CreateEmpty() {
    Stream* stream = Allocate(WriteCapacity);
    if (stream)
        stream->m_Capacity = WriteCapacity * 8;
    return stream;
}

Stream* Stream::CreateOver(std::span<const uint8_t> bytes, bool copy) {
    Stream* stream = bytes.size() <= MaxBytes ? Allocate(copy ? bytes.size() : 0) : nullptr;
    if (!stream)
        return nullptr;
    if (copy)
        std::ranges::copy(bytes, stream->OwnBytes());
    else
        stream->m_Bytes = bytes.data();
    stream->m_Used = stream->m_Capacity = static_cast<uint32_t>(bytes.size() * 8);
    return stream;
}

void Stream::WriteBits(const uint8_t* source, uint32_t count) {
    if (count > m_Capacity - m_Used) {
        m_Overflowed = true;
        return;
    }
    uint8_t* target = OwnBytes() + m_Used / 8;
    const uint32_t shift = m_Used % 8;
    m_Used += count;
    for (; count > 0; ++source, ++target) {
        const uint32_t taken = std::min(count, 8u);
        const uint8_t byte = HighBits(*source, taken);
        target[0] = shift == 0 ? byte : static_cast<uint8_t>(target[0] | byte >> shift);
        if (shift + taken > 8)
            target[1] = static_cast<uint8_t>(byte << (8 - shift));
        count -= taken;
    }
}

bool Stream::ReadBits(uint8_t* target, uint32_t count) {
    const uint8_t* source = m_Bytes + m_Position / 8;
    const uint32_t shift = m_Position % 8;
    if (!Skip(count))
        return false;
    for (; count > 0; ++source, ++target) {
        const uint32_t taken = std::min(count, 8u);
        const unsigned next = shift + taken > 8 ? source[1] : 0;
        *target = HighBits(source[0] << shift | next >> (8 - shift), taken);
        count -= taken;
    }
    return true;
}

bool Stream::Skip(uint32_t count) {
    const bool fits = count <= BitsUnread();
    m_Position = fits ? m_Position + count : m_Used;
    return fits;
}

} // namespace Drovik::Transport
