/*
 * Takes sync records from one client and hands them to the others with the sender's id put in.
 * On-foot and driver records are parsed, checked and used to update the server's idea of where the
 * player is; shots are parsed and checked; the rest are only measured and forwarded as bytes. All
 * of them leave through `Relay`, which picks the audience.
 */
#include "engine/base/Error.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

/// The records that go on as they came, with their sizes in bytes.
constexpr std::pair<Packet, size_t> Unchanged[] = {
    {Packet::PassengerSync, 24},
    {Packet::UnoccupiedSync, 67},
    {Packet::AimSync, 31},
    {Packet::TrailerSync, 54},
};

/// A player that the server has spawned is heard only where it is seen.
void Relay(GameServer& server, const Player& sender, const Message& record) {
    if (sender.IsSpawned)
        Rules::SendToViewers(server, sender, record);
    else
        server.Broadcast(record, sender.Id);
}

// `Record` must offer `Read`, `IsFinite`, `Position` and `Relayed`.
template <class Record>
void Repack(GameServer& server, Player& player, Reader& in) {
    const Record record = Record::Read(in);
    in.ExpectEnd();
    // Has to come before the position is stored: against a NaN both of streaming's distance
    // comparisons are false, so the player would neither appear nor vanish.
    if (!record.IsFinite())
        throw Error("A sync record is not finite");
    player.Position = record.Position;
    Relay(server, player, record.Relayed(player.Id));
}

// The size is fixed per packet, and `ExpectEnd` insists that nothing follows it.
void PassOn(GameServer& server, Packet id, size_t size, Player& player, Reader& in) {
    const std::string record = in.Raw(size);
    in.ExpectEnd();
    Relay(server, player, Message(id).Via(Delivery::Sequenced).U16(player.Id).Raw(record));
}

void PassOnShot(GameServer& server, Player& player, Reader& in) {
    // A shot that `ReadShot` throws on reaches nobody, as the relay is called only after it
    // returns.
    Relay(server, player, Rules::ReadShot(server, in).Relayed(player.Id));
}

} // namespace

BulletRecord Rules::ReadShot(GameServer& server, Reader& in) {
    const BulletRecord record = BulletRecord::Read(in);
    in.ExpectEnd();
    if (!record.IsFinite())
        throw Error("A shot is not finite");
    // `HitId` is looked up as a player only when the record says that a player was hit.
    if (record.HitType == BulletRecord::Target::Player && !server.FindEntered(record.HitId))
        throw Error("A shot at nobody, {}", record.HitId);
    return record;
}

void Rules::SyncRelay(GameServer& server) {
    server.On(Packet::OnFootSync, std::bind_front(Repack<OnFootRecord>, std::ref(server)));
    server.On(Packet::DriverSync, std::bind_front(Repack<DriverRecord>, std::ref(server)));
    server.On(Packet::BulletSync, std::bind_front(PassOnShot, std::ref(server)));
    // `id` and `size` are copied into the handler, so one function serves the whole table.
    for (const auto& [id, size] : Unchanged)
        server.On(id, std::bind_front(PassOn, std::ref(server), id, size));
}

} // namespace Drovik::Sandbox
