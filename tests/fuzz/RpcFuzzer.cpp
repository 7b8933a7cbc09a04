#include "tests/fuzz/FuzzedGame.h"

/// An input is an RPC's id, how many bits of its last byte are unused, and its payload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const auto bits = static_cast<uint32_t>(size - 2) * 8;
    return Drovik::Testing::FuzzedGame::Run([&](auto&) {
        Drovik::Network::RakNetClient::OnInternalRPC(data[0], data + 2, bits - std::min(bits, data[1] % 8u));
    });
}
