#pragma once

#include "sandbox/server/Endpoint.h"

#include <map>
#include <set>

namespace Drovik::Sandbox {

using PlayerId = uint16_t;

/// How far a client has come; each stage names what the server waits for.
enum class Stage { AuthKey, Join, Login, Playing };

/// What a player carries in one of its weapon slots.
struct SlotContents {
    int32_t Weapon = 0; ///< the protocol's number
    uint16_t Ammo = 0;  ///< 1 for a weapon without ammunition

    auto operator<=>(const SlotContents&) const = default;
};

/// A client or a bot, as the server knows it.
struct Player {
    /// Metres from the feet up to the position on the wire.
    static constexpr float HeightOffset = 1;
    static constexpr float FullHealth = 100;

    bool IsBot() const { return !Connection; }

    PlayerId Id = 0;
    std::optional<Endpoint::Connection> Connection;
    Stage At = Stage::AuthKey;
    std::string ExpectedAnswer;
    uint32_t JoinChallenge = 0;

    std::string Name;
    int32_t Score = 0;
    Vector3 Position; ///< from its last sync record, in the wire's axes

    int32_t Skin = 1;
    Vector3 SpawnPoint; ///< of its feet
    bool IsSpawned = false;
    bool IsSpectating = false;  ///< hidden from the others, and placed where it watches
    std::set<PlayerId> Viewers; ///< the clients that have it streamed in

    float Health = FullHealth, Armour = 0;
    /// By slot, as its client last reported them.
    std::map<uint8_t, SlotContents> Weapons;
};

} // namespace Drovik::Sandbox
