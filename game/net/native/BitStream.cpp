/*
 * Creates and frees the library's streams and holds the calls that need more than a plain forward.
 * A null handle becomes `std::bad_alloc` before the constructor ends, so a constructed stream has
 * a handle.
 */
#include "game/net/native/BitStream.h"

#include <cstdlib>

namespace Drovik::Network::RakNet {
namespace {

void* Checked(void* handle) {
    if (!handle)
        throw std::bad_alloc();
    return handle;
}

} // namespace

BitStream::BitStream() : m_Handle(Checked(m_Api.CreateBitStream())) {}

BitStream::BitStream(std::span<const uint8_t> bytes, bool copy)
    : m_Handle(Checked(m_Api.CreateBitStreamWithData(bytes.data(), static_cast<uint32_t>(bytes.size()), copy))) {}

BitStream::~BitStream() {
    std::free(m_Handle); // the interface has no call for it
}

bool BitStream::Read(bool& value) {
    // The library writes a 32-bit boolean, so it needs a variable of that width and can't be given
    // the address of `value`.
    int32_t wide = 0;
    const bool success = m_Api.BS_ReadBool(m_Handle, &wide);
    value = wide != 0;
    return success;
}

void BitStream::DecodeString(std::span<char> output) {
    m_Api.BS_DecodeString(output.data(), static_cast<int32_t>(output.size()), m_Handle);
}

} // namespace Drovik::Network::RakNet
