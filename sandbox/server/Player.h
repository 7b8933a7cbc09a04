#pragma once

#include "sandbox/server/Endpoint.h"

#include <set>

namespace Drovik::Sandbox {

using PlayerId = uint16_t;

/// How far a client has come; each stage names what the server waits for.
enum class Stage { AuthKey, Join, Login, Playing };

/// A client or a bot, as the server knows it.
struct Player {
    /// Metres from the feet up to the position on the wire.
    static constexpr float HeightOffset = 1;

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
    std::set<PlayerId> Viewers; ///< the clients that have it streamed in
};

} // namespace Drovik::Sandbox
