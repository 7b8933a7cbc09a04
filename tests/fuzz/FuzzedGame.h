#pragma once

#include "engine/base/Log.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/players/PlayersPool.h"
#include "tests/harness/HeadlessGame.h"

#include <cstdlib>

namespace Drovik::Testing {

/// The running game that the fuzzers feed. Each input meets what the earlier ones left, until the game starts afresh.
/// Whatever a handler needs in order to get past its look-ups belongs in `Populate`.
class FuzzedGame {
public:
    /// Calls `feed(game)` guarded, as the game calls its handlers, and runs a frame.
    static int Run(auto feed) {
        static FuzzedGame self;
        HeadlessGame& game = self.Next();
        Guard([&] { feed(game); });
        game.RunFrame();
        game.TakeScripts();
        return 0;
    }

private:
    static constexpr int InputsPerGame = 500;

    FuzzedGame() {
        Log::SetEcho(false);
        HeadlessGame().RunFrame(); // so that the statics a game needs are older than this one, and outlive it
        // Inputs hold addresses, which must reach neither a browser nor the network.
        setenv("PATH", "/nonexistent", true);
        for (const char* proxy : {"http_proxy", "https_proxy"})
            setenv(proxy, "http://127.0.0.1:1", true);
        for (const char* exceptions : {"no_proxy", "NO_PROXY"})
            unsetenv(exceptions);
    }

    HeadlessGame& Next() {
        if (m_Inputs++ % InputsPerGame == 0) {
            m_Game.emplace(ClientConfig{.AuthKeys = {{"KEY", "ANSWER"}}});
            Populate();
        }
        return *m_Game;
    }

    static void Populate() {
        Players::PlayersPool::Create(1, "Remote").Spawn(1, {2, 0, 0}, 0, 0);
        Players::PlayersPool::LocalPlayer().Spawn(2);
        const uint8_t accepted = static_cast<uint8_t>(Network::PacketType::ID_CONNECTION_REQUEST_ACCEPTED);
        Game::Network().Dispatch({&accepted, 1});
    }

    std::optional<HeadlessGame> m_Game;
    int m_Inputs = 0;
};

} // namespace Drovik::Testing
