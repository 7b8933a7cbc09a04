/*
 * Gives players marks on the map: icons that they place themselves, and a route of checkpoints to
 * follow. Icon and Teleport answer a command at once and share the parsing in Numbers. The route
 * goes on between commands: /route starts it in a Guide, each server tick compares positions with
 * the next checkpoint, and leaving drops the player's progress.
 */
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Sandbox {
namespace {

constexpr uint8_t DefaultImage = 12, GlobalStyle = 1, LastStyle = 3;

/// From the square along the streets to the far corner of the town, in the wire's axes.
const std::array<Vector3, 3> Route{{{0, 75, 10}, {-75, 75, 10}, {-75, -75, 10}}};
constexpr float RouteRadius = 4;

// Repeated spaces are skipped, but one bad word empties the whole list: "5 12 x" gives nothing,
// not two numbers. Callers therefore judge by the size alone.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string_view word : Text::Split(text, ' ')) {
        if (word.empty())
            continue;
        const std::optional<float> number = ParseNumber<float>(word);
        if (!number || !std::isfinite(*number))
            return {};
        numbers.push_back(*number);
    }
    return numbers;
}

/// "/icon ID [IMAGE [STYLE]]" marks where the player stands; "/icon ID off" takes it away.
void Icon(GameServer& server, Player& player, std::string_view argument) {
    const auto words = Text::Split(argument, ' ');
    // Empty for "5 off", since "off" is no number; that is why the number of the icon is taken
    // from the words instead.
    const std::vector<float> numbers = Numbers(argument);
    const auto id = words.empty() ? std::nullopt : ParseNumber<int>(words[0]);
    if (!id || *id < 0 || *id > 255) {
        server.Send(player.Id, Rules::ChatLine("/icon НОМЕР [КАРТИНКА [СТИЛЬ 0-3]] или /icon НОМЕР off"));
        return;
    }
    // Must come before the image and style are chosen, or "5 off" would place an icon with the
    // defaults.
    if (words.size() > 1 && words[1] == "off") {
        server.Send(player.Id, Message(Rpc::RemovePlayerMapIcon).U8(static_cast<uint8_t>(*id)));
        return;
    }
    // Clamped before the cast, because a float outside the range of a byte has no defined
    // conversion. An image of 300 becomes 255, and a style of 7 becomes 3.
    const auto image = numbers.size() > 1 ? static_cast<uint8_t>(std::clamp(numbers[1], 0.f, 255.f)) : DefaultImage;
    const auto style =
        numbers.size() > 2 ? static_cast<uint8_t>(std::clamp(numbers[2], 0.f, float{LastStyle})) : GlobalStyle;
    server.Send(player.Id, Message(Rpc::SetPlayerMapIcon)
                               .U8(static_cast<uint8_t>(*id))
                               .Vec(player.Position)
                               .U8(image)
                               .U32(0xFFFFFFFF)
                               .U8(style));
}

/// "pos EAST NORTH UP" puts the player there; the map's photographer goes about the town with it.
void Teleport(GameServer& server, Player& player, std::string_view argument) {
    const std::vector<float> numbers = Numbers(argument);
    if (numbers.size() != 3) {
        server.Send(player.Id, Rules::ChatLine("pos ВОСТОК СЕВЕР ВЫСОТА"));
        return;
    }
    // The server's own position changes at once, so the next tick of the Guide already measures
    // from there.
    player.Position = {numbers[0], numbers[1], numbers[2]};
    server.Send(player.Id, Message(Rpc::SetPlayerPos).Vec(player.Position));
}

/// Who follows the route, and to which of its checkpoints.
class Guide {
public:
    explicit Guide(GameServer& server) : m_Server(server) {}

    // The assignment yields the index 0 that Show needs, and it also restarts a route already
    // under way.
    void Begin(const Player& player) { Show(player, m_Next[player.Id] = 0); }
    // Does nothing for a player who follows no route.
    void Forget(const Player& player) { m_Next.erase(player.Id); }

    void Tick() {
        for (const Player* player : m_Server.Players()) {
            const auto next = m_Next.find(player->Id);
            // The test for the end must come first, as there is no index to read otherwise. Height
            // is left out of the distance, and exactly RouteRadius away is still outside.
            if (next == m_Next.end() ||
                Math::Distance(Vector2(player->Position), Vector2(Route[next->second])) >= RouteRadius)
                continue;
            // Steps the stored index itself: 0 and 1 lead on to the next checkpoint, while 2
            // becomes 3, the size of the route, and finishes it.
            if (++next->second < Route.size()) {
                Show(*player, next->second);
            } else {
                m_Server.Send(player->Id, Message(Rpc::DisableCheckpoint));
                m_Server.Send(player->Id, Rules::ChatLine("Маршрут пройден"));
                // The loop runs over the players, not over this map, so erasing here doesn't
                // disturb it.
                m_Next.erase(next);
            }
        }
    }

private:
    void Show(const Player& player, size_t index) {
        m_Server.Send(player.Id, Message(Rpc::SetCheckpoint).Vec(Route[index]).F32(RouteRadius));
    }

    GameServer& m_Server;
    // Holds only those on the route; between ticks each index is below the size of Route.
    std::map<PlayerId, size_t> m_Next;
};

} // namespace

void Rules::MapMarks(GameServer& server) {
    server.OnCommand("/icon", std::bind_front(Icon, std::ref(server)),
                     "/icon НОМЕР [КАРТИНКА [СТИЛЬ]]: значок на карте");
    // Without a slash, so /help leaves it out of its list.
    server.OnCommand("pos", std::bind_front(Teleport, std::ref(server)));
    // The three handlers share one Guide, which lives as long as any of them does.
    const auto guide = std::make_shared<Guide>(server);
    server.OnLeave([guide](Player& player) { guide->Forget(player); });
    server.OnTick([guide](float) { guide->Tick(); });
    server.OnCommand(
        "/route", [guide](Player& player, std::string_view) { guide->Begin(player); },
        "/route: метки от площади до дальнего угла города");
}

} // namespace Drovik::Sandbox
