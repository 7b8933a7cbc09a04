#pragma once

#include "engine/base/Text.h"
#include "game/net/PacketData.h"

// Hand-written bytes for tests, as hexadecimal text in which blanks are ignored.
namespace Drovik::Testing {

inline std::string Hex(std::string_view spaced) {
    return Text::ToLower(Text::Replace(spaced, " ", ""));
}

inline std::vector<uint8_t> Bytes(std::string_view spaced) {
    const std::string digits = Hex(spaced);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline Network::PacketData Incoming(std::span<const uint8_t> bytes) {
    return Network::PacketData(std::make_shared<Network::RakNet::BitStream>(bytes, true));
}

inline Network::PacketData Incoming(std::string_view spaced) {
    return Incoming(Bytes(spaced));
}

/// What was written, filled up with zero bits.
inline std::string Written(Network::PacketData data) {
    while (data.GetNumberOfBitsUsed() % 8 != 0)
        data.Write(false);
    return Text::ToHex(data.ReadBytes(data.GetNumberOfBitsUsed() / 8));
}

} // namespace Drovik::Testing
