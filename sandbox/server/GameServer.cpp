/*
 * Turns the endpoint's events into players and calls the handlers that rules have added. `Pump`
 * drives it all: it runs the tick handlers, then takes events one by one until none is left,
 * removing kicked players in between. A connection is unknown until its hello is admitted; from
 * then on its messages are routed by their id and the player's stage. One recursive mutex guards
 * this state, so handlers, which run while it is held, can call the server's methods.
 */
#include "sandbox/server/GameServer.h"

#include "engine/base/Text.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto LongestNap = 5ms;
constexpr auto AwaitLimit = 60s;

// The arguments are passed on without forwarding, so that no handler can move them away from the
// next. The list is walked in place, so a handler must not add to it.
void CallEach(const auto& handlers, auto&&... arguments) {
    for (const auto& handler : handlers)
        Guard([&] { handler(arguments...); });
}

} // namespace

GameServer::GameServer(ServerOptions options) : GameServer(std::move(options), Rules::All()) {}

GameServer::GameServer(ServerOptions options, const std::vector<Rule>& rules)
    : m_Options(std::move(options)), m_Endpoint(m_Options.Port) {
    // Runs once all members exist, since rules call the server's methods.
    for (const Rule& rule : rules)
        rule(*this);
}

void GameServer::Start() {
    m_Thread = std::jthread([this](std::stop_token stop) {
        for (auto last = Clock::now(); !stop.stop_requested();) {
            // Waits without the lock, which leaves other threads free to use the server.
            m_Endpoint.Wait(LongestNap);
            const auto now = Clock::now();
            // Time is measured from the last round's reading, so what `Pump` itself takes is
            // counted too.
            Pump(std::chrono::duration<float>(now - std::exchange(last, now)).count());
        }
    });
}

void GameServer::Pump(float seconds) {
    const auto lock = Lock();
    CallEach(m_OnTick, seconds);
    for (bool busy = true; busy;) {
        // Comes before each poll, so that a kicked player's later events find the connection
        // unknown. A kick made while handling the last event is still served, as the loop goes
        // round once more.
        while (!m_Kicked.empty())
            Remove(m_Kicked.front());
        const std::optional<Endpoint::Event> event = m_Endpoint.Poll();
        if ((busy = event.has_value()))
            Handle(*event);
    }
}

void GameServer::Handle(const Endpoint::Event& event) {
    const auto known = m_Connections.find(event.From);
    // Anything but a hello is ignored here, including the `Closed` that follows a kick.
    if (known == m_Connections.end()) {
        if (const auto* hello = std::get_if<Endpoint::Hello>(&event.What))
            Admit(event.From, hello->Password);
    } else if (const auto* message = std::get_if<Message>(&event.What)) {
        // Recorded before routing, so messages that no handler takes are kept too.
        if (m_Options.Record)
            m_Recorded.push_back({known->second, *message});
        Receive(m_Players.at(known->second), *message);
    } else if (std::holds_alternative<Endpoint::Closed>(event.What)) {
        Remove(known->second);
    }
}

void GameServer::Admit(Endpoint::Connection connection, const std::string& password) {
    if (password != m_Options.Password)
        return m_Endpoint.Close(connection, Endpoint::Reason::Refused);
    // Bots and clients that have yet to log in take up places as well.
    if (m_Players.size() >= m_Options.MaxPlayers)
        return m_Endpoint.Close(connection, Endpoint::Reason::Full);
    Player& player = AddPlayer();
    player.Connection = connection;
    m_Connections[connection] = player.Id;
    CallEach(m_OnConnect, player);
}

Player& GameServer::AddPlayer() {
    PlayerId id = 0;
    // Picks the lowest free id: with 0, 1 and 3 taken, it is 2. Ids of players who have gone are
    // thus used again.
    while (m_Players.contains(id))
        ++id;
    return m_Players[id] = {.Id = id};
}

void GameServer::Remove(PlayerId id) {
    // Erases every mention, as a player may have been kicked twice; one left over would hit the
    // next player to get this id.
    std::erase(m_Kicked, id);
    // The node keeps the player alive for the leave handlers, while lookups already miss it. The
    // id must exist, which `Kick` checks before queueing it.
    auto node = m_Players.extract(id);
    Player& player = node.mapped();
    if (player.Connection)
        m_Connections.erase(*player.Connection);
    if (player.At == Stage::Playing)
        CallEach(m_OnLeave, player);
}

void GameServer::On(MessageId id, MessageHandler handler, Stage stage) {
    const auto lock = Lock();
    // A multimap keeps equal keys in the order of insertion, which gives handlers their order.
    m_Routes.emplace(id, Route{stage, std::move(handler)});
}

void GameServer::OnConnect(PlayerHandler handler) {
    const auto lock = Lock();
    m_OnConnect.push_back(std::move(handler));
}

void GameServer::OnEnter(PlayerHandler handler) {
    const auto lock = Lock();
    m_OnEnter.push_back(std::move(handler));
}

void GameServer::OnLeave(PlayerHandler handler) {
    const auto lock = Lock();
    m_OnLeave.push_back(std::move(handler));
}

void GameServer::OnTick(std::function<void(float)> handler) {
    const auto lock = Lock();
    m_OnTick.push_back(std::move(handler));
}

void GameServer::OnStreamIn(StreamHandler handler) {
    const auto lock = Lock();
    m_OnStreamIn.push_back(std::move(handler));
}

void GameServer::OnStreamOut(StreamHandler handler) {
    const auto lock = Lock();
    m_OnStreamOut.push_back(std::move(handler));
}

void GameServer::StreamedIn(const Player& player, PlayerId viewer) {
    const auto lock = Lock();
    CallEach(m_OnStreamIn, player, viewer);
}

void GameServer::StreamedOut(const Player& player, PlayerId viewer) {
    const auto lock = Lock();
    CallEach(m_OnStreamOut, player, viewer);
}

// A repeated name replaces the handler, but an empty `help` keeps the earlier line.
void GameServer::OnCommand(std::string name, CommandHandler handler, std::string help) {
    const auto lock = Lock();
    if (!help.empty())
        m_CommandHelp[name] = std::move(help);
    m_Commands[std::move(name)] = std::move(handler);
}

// The pointers stay valid until their players are removed, as a map's nodes don't move.
std::vector<Player*> GameServer::Players() {
    const auto lock = Lock();
    std::vector<Player*> entered;
    for (auto& [id, player] : m_Players) {
        if (player.At == Stage::Playing)
            entered.push_back(&player);
    }
    return entered;
}

Player* GameServer::Find(PlayerId id) {
    const auto lock = Lock();
    const auto found = m_Players.find(id);
    return found != m_Players.end() ? &found->second : nullptr;
}

Player* GameServer::FindEntered(PlayerId id) {
    Player* player = Find(id);
    return player && player->At == Stage::Playing ? player : nullptr;
}

Player* GameServer::Find(std::string_view name) {
    const auto lock = Lock();
    for (auto& [id, player] : m_Players) {
        if (Text::ToLower(player.Name) == Text::ToLower(name))
            return &player;
    }
    return nullptr;
}

uint32_t GameServer::Ping(const Player& player) const {
    const auto lock = Lock();
    return player.Connection ? m_Endpoint.Ping(*player.Connection) : 0;
}

void GameServer::Enter(Player& player) {
    const auto lock = Lock();
    // Set before the handlers run, so that `FindEntered` and `Broadcast` already include the
    // player.
    player.At = Stage::Playing;
    CallEach(m_OnEnter, player);
}

void GameServer::Kick(PlayerId id, Endpoint::Reason reason) {
    const auto lock = Lock();
    const Player* player = Find(id);
    if (!player)
        return;
    if (player->Connection)
        m_Endpoint.Close(*player->Connection, reason);
    // Only queued, because the caller may be a handler that still holds a reference to the player.
    m_Kicked.push_back(id);
}

Player& GameServer::AddBot(std::string name) {
    const auto lock = Lock();
    Player& bot = AddPlayer();
    // Named before entering, so that the enter handlers see the name.
    bot.Name = std::move(name);
    Enter(bot);
    return bot;
}

void GameServer::Receive(Player& from, const Message& message) {
    const auto lock = Lock();
    // Read once, so a handler that moves the player on doesn't expose the same message to handlers
    // of the new stage.
    const Stage stage = from.At;
    for (auto [route, end] = m_Routes.equal_range(message.Id); route != end; ++route) {
        if (route->second.At != stage)
            continue;
        // A fresh reader lets each handler read from the start.
        Reader reader(message);
        Guard([&, &handle = route->second.Handle] { handle(from, reader); });
    }
}

void GameServer::Send(PlayerId to, const Message& message) {
    const auto lock = Lock();
    if (const Player* player = Find(to); player && player->Connection)
        m_Endpoint.Send(*player->Connection, message);
}

void GameServer::Broadcast(const Message& message, std::optional<PlayerId> except) {
    const auto lock = Lock();
    for (const Player* player : Players()) {
        // An empty `except` equals no id, so nobody is left out.
        if (player->Id != except)
            Send(player->Id, message);
    }
}

std::optional<Message> GameServer::Take(MessageId id, std::optional<PlayerId> from) {
    const auto lock = Lock();
    const auto found = std::ranges::find_if(
        m_Recorded, [&](const Received& one) { return one.What.Id == id && from.value_or(one.From) == one.From; });
    if (found == m_Recorded.end())
        return std::nullopt;
    Message message = std::move(found->What);
    m_Recorded.erase(found);
    return message;
}

// Holds the lock only within `Take`. The caller must not hold it, or the server's thread could not
// pump the message in.
Message GameServer::Await(MessageId id, std::optional<PlayerId> from) {
    for (const auto end = Clock::now() + AwaitLimit; Clock::now() < end; std::this_thread::sleep_for(LongestNap)) {
        if (std::optional<Message> message = Take(id, from))
            return *message;
    }
    throw Error("Message {} did not arrive", id.Number);
}

} // namespace Drovik::Sandbox
