#include "game/net/sync/SyncDispatch.h"
#include "tests/fuzz/FuzzedGame.h"

using namespace Drovik;
using namespace Drovik::Network;

namespace {

/// Tries the bytes as each kind of sync record, whatever their id.
void ReadAs(std::span<const uint8_t> bytes, auto... readers) {
    const auto check = [](const auto& record, uint16_t) {
        if (!Math::IsFinite(record.Position))
            std::abort();
    };
    PacketType type{};
    (
        [&] {
            PacketData data(bytes, type, false);
            ReceiveSync(data, readers, check);
        }(),
        ...);
}

} // namespace

/// An input is a packet.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Testing::FuzzedGame::Run([bytes = std::span(data, size)](auto&) {
        using namespace SyncData;
        ReadAs(bytes, ReadOnFootPacket, ReadDrivePacket, ReadPassengerPacket, ReadUnoccupiedPacket, ReadAimPacket,
               ReadTrailerPacket);
        Game::Network().Dispatch(bytes);
    });
}
