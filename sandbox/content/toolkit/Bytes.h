#pragma once

#include <bit>
#include <string>

namespace Drovik::Sandbox {

/// The numbers one after the other, little-endian.
template <class... Numbers>
std::string BytesOf(Numbers... numbers) {
    static_assert(std::endian::native == std::endian::little);
    std::string bytes;
    (bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
    return bytes;
}

} // namespace Drovik::Sandbox
