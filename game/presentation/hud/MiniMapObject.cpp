/*
 * Places a single icon on the minimap's icon layer, in world coordinates scaled to map units; the
 * layer's own shift and zoom do the rest.
 */
#include "game/presentation/hud/MiniMapObject.h"

#include "game/presentation/hud/MiniMap.h"

namespace Drovik {

MiniMapObject::MiniMapObject() {
    Absolute = true;
    Width = Height = Size;
    Anchor = Vector2(0.5f);
    // The middle of the icon layer is the world's origin.
    Left = Top = MiniMap::MapSize / 2;
}

void MiniMapObject::Update(const Vector3& target, float radius, float mapRotation) {
    constexpr float Small = 0.00001f;
    if (!Picture && m_AssetHandle.IsDone())
        Picture = m_AssetHandle.Share();

    const Vector2 flatTarget(target.x, target.z), offset = Vector2(m_Position.x, m_Position.z) - flatTarget;
    const float distance = Math::Length(offset);
    const bool pinned = m_Style == MapIconStyle::Global || m_Style == MapIconStyle::GlobalCheckpoint;
    if (distance > radius && !pinned) {
        Visible = false;
        return;
    }
    const Vector2 direction = distance > Small ? offset / distance : Vector2(0);
    // A pinned icon is drawn in to the rim: 1000 m east of a target at the origin, with a radius
    // of 400 m, it stands at 400 m, or 102.4 units.
    const Vector2 place = flatTarget + std::min(distance, radius) * direction;
    Translate = Vector2(place.x, -place.y) * MiniMap::TranslateMultiplier;
    // Cancels the map's turn, so the icon stays upright.
    Rotation = -mapRotation;
    Visible = true;
}

} // namespace Drovik
