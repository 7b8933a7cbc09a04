#pragma once

#include "engine/base/Error.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Drovik {

/// Reads bytes bit by bit, the most significant first.
class BitReader {
public:
    explicit BitReader(std::vector<uint8_t> source) : m_Source(std::move(source)) {}
    explicit BitReader(uint8_t source) : m_Source{source} {}

    int Length() const { return static_cast<int>(m_Source.size()) * 8; }
    int Position() const { return m_Position; }

    /// -1 at the end.
    int Read() {
        if (m_Position >= Length())
            return -1;
        const int bit = m_Position++;
        return (m_Source[bit / 8] >> (7 - bit % 8)) & 1;
    }

    uint32_t Read(int bitCount) {
        if (bitCount > Length() - m_Position)
            throw Error("Can not read needed count of the bits");
        uint32_t value = 0;
        for (int i = 0; i < bitCount; ++i)
            value = value << 1 | static_cast<uint32_t>(Read());
        return value;
    }

    /// False if it had to stop at the first or the last bit.
    bool Seek(int shift) {
        const int64_t wanted = int64_t{m_Position} + shift;
        m_Position = static_cast<int>(std::clamp<int64_t>(wanted, 0, std::max(Length() - 1, 0)));
        return wanted >= 0 && wanted < Length();
    }

private:
    std::vector<uint8_t> m_Source;
    int m_Position = 0;
};

} // namespace Drovik
