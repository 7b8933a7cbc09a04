#pragma once

#include "engine/base/Event.h"
#include "engine/render/Material.h"
#include "game/data/models/VehicleModelData.h"

#include <map>

namespace Drovik::Vehicles {

class BaseVehicle;

/// The window groups, as the server numbers them.
enum class WindowType { Windshield, FrontSide, Back, MaxWindows };

/// A vehicle's glass, in three groups that the server tints with a colour and gives back their own look. It works on
/// copies of the glass materials of the model and of its tuning parts, which it claims through the vehicle's material
/// events. Main thread only.
class VehicleWindows final : public Engine::Trackable {
public:
    explicit VehicleWindows(BaseVehicle& vehicle);

    /// RGBA, 0..1. A group that has no glass keeps the colour for glass that comes later.
    void SetColor(WindowType type, const Color& color);
    void SetDefaultColor(WindowType type);
    /// Drops the tint and the material copies.
    void Remove();

    bool IsTinted(WindowType type) const;
    /// Of the group's glass, in the order it was claimed.
    std::vector<std::shared_ptr<Engine::Material>> Materials(WindowType type) const;

private:
    using Type = VehicleModelData::VisualComponentType;

    struct Pane {
        std::shared_ptr<Engine::Material> Material;
        Drovik::Color DefaultColor;
        std::shared_ptr<Engine::Texture> DefaultTexture;
    };

    struct WindowData {
        std::vector<Pane> Panes;
        bool IsColorChanged = false;
        Drovik::Color SettedColor{0, 0, 0, 0};
    };

    static std::optional<WindowType> GroupOf(Type type);
    static void Tint(Pane& pane, const Color& color);
    static void Untint(const Pane& pane);
    void OnMaterialSetup(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&);
    void OnMaterialRemove(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&);

    std::map<WindowType, WindowData> m_WindowsByType;
};

} // namespace Drovik::Vehicles
