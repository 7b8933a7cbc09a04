#include "game/net/sync/SyncData.h"

using namespace Drovik::Network;

namespace {

template <class Record>
void Read(bool (*read)(PacketData&, Record&), std::span<const uint8_t> bytes) {
    PacketType type{};
    PacketData data(bytes, type, false);
    Record record;
    if (read(data, record) && !Drovik::Math::IsFinite(record.Position))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Read(SyncData::ReadOnFootPacket, {data, size});
    Read(SyncData::ReadDrivePacket, {data, size});
    Read(SyncData::ReadPassengerPacket, {data, size});
    Read(SyncData::ReadUnoccupiedPacket, {data, size});
    Read(SyncData::ReadAimPacket, {data, size});
    Read(SyncData::ReadTrailerPacket, {data, size});
    return 0;
}
