#pragma once

#include "engine/input/Input.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/GameTest.h"

namespace Drovik::Testing {

/// A test that plays: it presses keys, and speaks for the server and for other players. `Game` is a `GameTestOn`.
template <class Game>
class PlayTestOn : public Game {
protected:
    using Game::Game;

    static Players::LocalPlayer& Me() { return Players::PlayersPool::LocalPlayer(); }
    static Vector3 MyPosition() { return Me().Object().Position(); }
    /// Between the client's axes and the wire's.
    static Vector3 Swapped(const Vector3& v) { return {v.x, v.z, v.y}; }

    static void SetKey(std::string_view key, bool pressed) {
        Engine::Input::Write(fmt::format("<Keyboard>/{}", key), pressed ? 1.f : 0.f);
    }

    void HoldKey(std::string_view key, float seconds = 0.1f) {
        SetKey(key, true);
        this->RunFor(seconds);
        SetKey(key, false);
    }

    /// From the server; returns once the client has handled it.
    void Send(const Sandbox::Message& message) {
        Server.Send(Me().ID(), message);
        this->Client().CatchUp(Server);
    }

    /// Runs until the server has got such a message.
    Sandbox::Reader Receive(Sandbox::MessageId id) {
        std::optional<Sandbox::Message> message;
        this->RunUntil([&] { return (message = Server.Take(id)).has_value(); });
        return Sandbox::Reader(*message);
    }

    /// The on-foot records that the server has got since the last call.
    std::vector<Sandbox::OnFootRecord> TakeRecords() {
        this->Client().CatchUp(Server);
        std::vector<Sandbox::OnFootRecord> records;
        while (const auto message = Server.Take(Sandbox::Packet::OnFootSync)) {
            Sandbox::Reader in(*message);
            records.push_back(Sandbox::OnFootRecord::Read(in));
        }
        return records;
    }

    /// Another player, streamed in and with a body. It does nothing unless the test speaks for it.
    Players::RemotePlayer& AddOther(const Vector3& feet, std::string name = {}) {
        Sandbox::Player& bot =
            Server.AddBot(name.empty() ? fmt::format("Other_{}", Server.Players().size()) : std::move(name));
        Sandbox::Rules::Spawn(Server, bot, Swapped(feet));
        const Players::RemotePlayer* other = nullptr;
        this->RunUntil([&] { return (other = Players::PlayersPool::GetRemote(bot.Id)) && other->IsStarted(); });
        this->RunFor(0.25f);
        return *Players::PlayersPool::GetRemote(bot.Id);
    }

    Sandbox::GameServer& Server = this->Servers.Game();
};

using PlayTest = PlayTestOn<GameTest>;
/// Plays in a window, for tests of the picture.
using DrawnPlayTest = PlayTestOn<PictureGameTest>;

} // namespace Drovik::Testing
