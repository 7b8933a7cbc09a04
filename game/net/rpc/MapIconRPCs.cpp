/*
 * Shows the server's numbered map icons in two places, the HUD's minimap and the page's map. Both
 * handlers must update both, or an icon would linger on one of them.
 */
#include "game/net/rpc/RPCs.h"
#include "game/presentation/hud/MiniMap.h"
#include "game/presentation/hud/UI.h"
#include "game/webview/WebViewSystem.h"
#include "game/world/stream/WorldStream.h"

namespace Drovik::Network {
namespace {

constexpr uint8_t LastStyle = static_cast<uint8_t>(MapIconStyle::GlobalCheckpoint);

// The minimap knows an icon by this name, so adding and removing must both build it here: index 5
// gives "Icon 5".
std::string IconName(uint8_t index) {
    return fmt::format("Icon {}", index);
}

} // namespace

void RPCs::SetPlayerMapIcon(PacketData& data) {
    const uint8_t index = data.ReadByte();
    const Vector3 position = data.ReadVector3();
    const uint8_t icon = data.ReadByte();
    const int32_t color = data.ReadInt32();
    const uint8_t style = data.ReadByte();
    // Tested before style is turned into a MapIconStyle, so a number past the last style never
    // gets that far. Either failure leaves both maps untouched.
    if (!WorldStream::IsValidPosition(position) || style > LastStyle)
        return;
    UI::MiniMap().AddObject(IconName(index), position, icon, color, MapIconStyle{style});
    // The page gets only x and z, since y is the height.
    WebViewSystem::Run("interface('Map').setMapIcon({}, {}, {}, {})", index, position.x, position.z, icon);
}

void RPCs::RemovePlayerMapIcon(PacketData& data) {
    const uint8_t index = data.ReadByte();
    UI::MiniMap().RemoveObject(IconName(index));
    WebViewSystem::Run("interface('Map').removeMapIcon({})", index);
}

} // namespace Drovik::Network
