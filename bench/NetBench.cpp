/*
 * Times the decoding of one on-foot record by encoding it once with the sandbox's own writer and
 * reading the bytes back many times with the client's reader.
 */
#include "bench/Bench.h"
#include "engine/base/Error.h"
#include "game/net/sync/SyncData.h"
#include "sandbox/server/SyncRecords.h"

namespace Drovik::Bench {
namespace {

using namespace Network;

/// The whole way of a received packet, from its bytes to the record, with every optional field present.
void DecodeOnFoot() {
    const Sandbox::OnFootRecord sent{.Input = {128, 128, 8},
                                     .Position = {120, -45, 11},
                                     .Rotation = Math::Euler(5, 10, 130),
                                     .Speed = {0.1f, 0.05f, 0},
                                     .SurfingOffset = {1, 0, 2},
                                     .SurfingId = 3,
                                     .Animation = 1189};
    const std::string payload = sent.Relayed(7).Payload;
    // The relayed payload lacks the packet's id, which the reader expects as the first byte.
    std::vector<uint8_t> packet{static_cast<uint8_t>(PacketType::ID_PLAYER_SYNC)};
    packet.insert(packet.end(), payload.begin(), payload.end());

    constexpr int Count = 10'000;
    const double seconds = MedianSeconds(51, [&] {
        for (int i = 0; i < Count; ++i) {
            PacketType type{};
            PacketData data(packet, type, false);
            OnFootSyncData record;
            // The order matters: the player's number, 7, precedes the record and must be read off
            // first. Checking every result also keeps the decoding from being optimised away.
            if (data.ReadUInt16() != 7 || !SyncData::ReadOnFootPacket(data, record) ||
                record.Animation != sent.Animation)
                throw Error("The record was misread");
        }
    });
    // Per record: 2 ms for the 10,000 would be 200 ns.
    ReportAtMost("net.onfoot_decode_ns", seconds / Count * 1e9, 500);
}

const Benchmark s_Net("net", DecodeOnFoot);

} // namespace
} // namespace Drovik::Bench
