/*
 * Passes chat and scripting events from the server to the web page, and chat bubbles to the tags
 * of a remote player. Chat lines reach AddChatMessage with their color as eight hex digits,
 * whether it came as a number off the wire or from a player's name color.
 */
#include "engine/base/Numbers.h"
#include "game/net/rpc/RPCs.h"
#include "game/players/ActorTags.h"
#include "game/players/PlayersPool.h"
#include "game/services/Utils.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Network {
namespace {

// Turns each channel, from 0 to 1, into two digits: (1, 0.2, 0, 1) gives "FF3300FF".
std::string HexDigits(const Color& color) {
    std::string digits;
    for (int channel = 0; channel < 4; ++channel)
        digits += fmt::format("{:02X}", RoundTo<uint8_t>(color[channel] * 255));
    return digits;
}

} // namespace

void RPCs::OnClientMessage(PacketData& data) {
    // Read before the call below, because C++ leaves the order of arguments open and the color
    // comes ahead of the text. The padding keeps leading zeros: 0xFF00FF gives "00FF00FF".
    const std::string color = fmt::format("{:08X}", data.ReadUInt32());
    WebViewSystem::AddChatMessage(data.ReadString(), color);
}

void RPCs::Chat(PacketData& data) {
    if (const Players::RemotePlayer* player = Players::PlayersPool::GetRemote(data.ReadUInt16()))
        WebViewSystem::AddChatMessage(player->Object().Name() + ": {FFFFFF}" + data.ReadString(),
                                      HexDigits(player->NameColor()));
}

void RPCs::ChatBubble(PacketData& data) {
    const uint16_t id = data.ReadUInt16();
    // Going through Vector3 drops the alpha that was sent, so the bubble's color is opaque.
    const Color color(Vector3(Utils::RGBAToColor(data.ReadUInt32())), 1);
    const float drawDistance = data.ReadFloat();
    const int32_t duration = data.ReadInt32();
    std::string text = data.ReadString<uint8_t>();
    // A known player can still be without tags, so both are tested.
    if (Players::RemotePlayer* player = Players::PlayersPool::GetRemote(id); player && player->Tags())
        player->Tags()->SetBubbleText(std::move(text), color, drawDistance, duration);
}

void RPCs::OnScriptingEvent(PacketData& data) {
    const ScriptingEvent event{data.ReadInt32()};
    const uint8_t argumentCount = data.ReadByte();
    if (event == ScriptingEvent::ExecuteJavaScript) {
        WebViewSystem::ExecuteJavaScript(data.ReadString());
    } else if (event == ScriptingEvent::HideInterface) {
        WebViewSystem::Run("closeInterface('{}')", data.ReadString());
    } else if (event == ScriptingEvent::ShowInterface) {
        const std::string name = data.ReadString();
        // The name counts as the first argument, so parameters are read only from a count of 2 up.
        // Below that the page gets an empty string for them.
        const std::string parameters = argumentCount >= 2 ? data.ReadString() : "";
        WebViewSystem::Run("openInterface('{}', '{}')", name, parameters);
    }
}

} // namespace Drovik::Network
