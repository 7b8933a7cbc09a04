#pragma once

#include "engine/base/Error.h"

#include <algorithm>
#include <istream>
#include <span>

namespace Drovik {

/// A read-only window on a stream, which must outlive it. Others may read the stream in between.
class FrameStream {
public:
    FrameStream(std::istream& baseStream, int64_t offset, int64_t length)
        : m_BaseStream(baseStream), m_Offset(offset), m_Length(length) {}

    int64_t Length() const { return m_Length; }
    int64_t Position() const { return m_Position; }

    /// Returns how many bytes it read: 0 at the end of the window.
    int64_t Read(std::span<char> buffer) {
        m_BaseStream.clear();
        if (m_BaseStream.tellg() != m_Offset + m_Position)
            m_BaseStream.seekg(m_Offset + m_Position);
        m_BaseStream.read(buffer.data(), std::min<int64_t>(std::ssize(buffer), m_Length - m_Position));
        m_Position += m_BaseStream.gcount();
        return m_BaseStream.gcount();
    }

    /// Throws, and stays where it is, if that would leave the window.
    int64_t Seek(int64_t offset, std::ios::seekdir origin = std::ios::beg) {
        const int64_t from = origin == std::ios::beg ? 0 : origin == std::ios::cur ? m_Position : m_Length;
        if (offset < -from || offset > m_Length - from)
            throw Error("\"offset\" is out of range");
        return m_Position = from + offset;
    }

private:
    std::istream& m_BaseStream;
    int64_t m_Offset, m_Length;
    int64_t m_Position = 0;
};

} // namespace Drovik
