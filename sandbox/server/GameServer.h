#pragma once

#include "sandbox/server/Credentials.h"
#include "sandbox/server/Player.h"
#include "sandbox/server/Vehicle.h"

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Drovik::Sandbox {

class GameServer;

/// Teaches a server one topic by adding handlers to it; see rules/Rules.h.
using Rule = std::function<void(GameServer&)>;

struct ServerOptions {
    uint16_t Port = 0; ///< 0 is any free one
    std::string Password;
    size_t MaxPlayers = 100;
    /// Keeps what clients send, for `Take` and `Await`.
    bool Record = false;
    /// Otherwise a client waits for `Rules::Spawn`.
    bool SpawnOnEntry = true;
};

/// Players, and the routing of their messages; all that it does with them comes from its rules.
///
/// Either `Start` it or call `Pump` yourself. Every method is safe on any thread, but a `Player` may be touched only
/// inside a handler or while holding `Lock()`.
class GameServer {
public:
    /// With `Rules::All()`.
    explicit GameServer(ServerOptions options = {});
    GameServer(ServerOptions options, const std::vector<Rule>& rules);

    uint16_t Port() const { return m_Endpoint.Port(); }
    const ServerOptions& Options() const { return m_Options; }
    const Credentials& Keys() const { return m_Keys; }

    /// Runs on a thread of its own, and on real time, until it is destroyed.
    void Start();
    /// Handles what has arrived, lets `seconds` of game time pass, and sends.
    void Pump(float seconds = 0);
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(m_Mutex); }

    // For rules. Handlers run in the order they were added; one that throws is logged.

    using PlayerHandler = std::function<void(Player&)>;
    using MessageHandler = std::function<void(Player&, Reader&)>;
    using CommandHandler = std::function<void(Player&, std::string_view arguments)>;
    using StreamHandler = std::function<void(const Player& player, PlayerId viewer)>;

    /// The message is ignored if its sender is at another stage.
    void On(MessageId id, MessageHandler handler, Stage stage = Stage::Playing);
    /// A client gave the right password.
    void OnConnect(PlayerHandler handler);
    /// A client has logged in, or a bot was added.
    void OnEnter(PlayerHandler handler);
    /// One that had entered has gone.
    void OnLeave(PlayerHandler handler);
    void OnTick(std::function<void(float seconds)> handler);
    /// The viewer's client has been shown the player.
    void OnStreamIn(StreamHandler handler);
    /// The viewer's client has had the player taken away, or one of the two has gone.
    void OnStreamOut(StreamHandler handler);
    /// For the rule that streams players, once it has told the viewer.
    void StreamedIn(const Player& player, PlayerId viewer);
    void StreamedOut(const Player& player, PlayerId viewer);
    /// A chat command, named with its slash; `help` is the line that "/help" shows for it, if any.
    void OnCommand(std::string name, CommandHandler handler, std::string help = {});
    const std::map<std::string, CommandHandler, std::less<>>& Commands() const { return m_Commands; }
    const std::map<std::string, std::string, std::less<>>& CommandHelp() const { return m_CommandHelp; }

    // Players

    /// Those who have entered, by id.
    std::vector<Player*> Players();
    Player* Find(PlayerId id);
    /// Only one who has entered.
    Player* FindEntered(PlayerId id);
    /// Ignores the case of ASCII letters; also finds a client that has yet to log in.
    Player* Find(std::string_view name);
    uint32_t Ping(const Player& player) const;

    /// Ends a client's handshake.
    void Enter(Player& player);
    /// The player is forgotten once the handlers of this pump have run.
    void Kick(PlayerId id, Endpoint::Reason reason = Endpoint::Reason::Closed);
    /// A player without a connection, which acts through `Receive`.
    Player& AddBot(std::string name);
    /// Handles a message as sent by `from`.
    void Receive(Player& from, const Message& message);

    /// Like a `Player`, only inside a handler or while holding `Lock()`.
    std::map<VehicleId, Vehicle> Vehicles;

    // Sending. Nothing happens for a bot or a player who has gone.

    void Send(PlayerId to, const Message& message);
    /// To all who have entered.
    void Broadcast(const Message& message, std::optional<PlayerId> except = {});

    // For tests; needs `ServerOptions::Record`.

    /// Removes and returns the oldest such message, from one player or any.
    std::optional<Message> Take(MessageId id, std::optional<PlayerId> from = {});
    /// Waits for one on a started server; throws after a minute.
    Message Await(MessageId id, std::optional<PlayerId> from = {});

private:
    struct Route {
        Stage At;
        MessageHandler Handle;
    };
    struct Received {
        PlayerId From;
        Message What;
    };

    void Handle(const Endpoint::Event& event);
    void Admit(Endpoint::Connection connection, const std::string& password);
    Player& AddPlayer();
    void Remove(PlayerId id);

    const ServerOptions m_Options;
    const Credentials m_Keys = Credentials::Generate();
    mutable std::recursive_mutex m_Mutex;
    Endpoint m_Endpoint;

    std::map<PlayerId, Player> m_Players;
    std::map<Endpoint::Connection, PlayerId> m_Connections;
    std::vector<PlayerId> m_Kicked;
    std::deque<Received> m_Recorded;

    std::multimap<MessageId, Route> m_Routes;
    std::vector<PlayerHandler> m_OnConnect, m_OnEnter, m_OnLeave;
    std::vector<std::function<void(float)>> m_OnTick;
    std::vector<StreamHandler> m_OnStreamIn, m_OnStreamOut;
    std::map<std::string, CommandHandler, std::less<>> m_Commands;
    std::map<std::string, std::string, std::less<>> m_CommandHelp;

    std::jthread m_Thread; ///< last, so that it stops first
};

} // namespace Drovik::Sandbox
