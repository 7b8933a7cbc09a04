#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/Element.h"

namespace Drovik {

/// What an icon does when it lies beyond the minimap's disc.
enum class MapIconStyle : uint8_t {
    Local = 0,            ///< hidden
    Global = 1,           ///< pinned to the rim
    LocalCheckpoint = 2,  ///< hidden
    GlobalCheckpoint = 3, ///< pinned to the rim
};

/// One icon of the minimap, an element of its icon layer whose name is the icon's key. Main thread only.
class MiniMapObject final : public Engine::Ui::Element {
public:
    static constexpr float Size = 25; ///< units, each way

    MiniMapObject();

    void SetPosition(const Vector3& position) { m_Position = position; }
    void SetIconStyle(MapIconStyle style) { m_Style = style; }
    /// Its picture appears once the load is over; one that fails leaves it bare.
    void LoadImage(std::string_view address) { m_AssetHandle = Engine::Asset<Engine::Ui::Bitmap>::Load(address); }

    const Vector3& WorldPosition() const { return m_Position; }
    MapIconStyle IconStyle() const { return m_Style; }

    /// Places it for a minimap centred on `target` that shows `radius` metres around it, and turned by `mapRotation`
    /// degrees.
    void Update(const Vector3& target, float radius, float mapRotation);

private:
    MapIconStyle m_Style = MapIconStyle::Local;
    Vector3 m_Position;
    Engine::Asset<Engine::Ui::Bitmap> m_AssetHandle;
};

} // namespace Drovik
