/*
 * Collects copies of a vehicle's glass materials and swaps their texture and colour to tint a
 * window group or to restore it. The constructor subscribes to the vehicle's material events, so
 * panes come and go with its materials, while the colour calls work on the panes held at that
 * moment. A tinted group also remembers its colour, which is how glass claimed later gets the same
 * look.
 */
#include "game/vehicles/parts/VehicleWindows.h"

#include "engine/base/Numbers.h"
#include "engine/render/Texture.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {
namespace {

/// The glass shader multiplies the texture by the colour: the tint texture carries the hue, the colour its opacity.
constexpr float TintDarkening = 0.5f;

uint8_t ToByte(float channel) {
    return RoundTo<uint8_t>(std::clamp(channel, 0.f, 1.f) * 255);
}

// A red of 0.8 is halved to 0.4 and stored as 102. Alpha stays 255, since the opacity travels in
// the material's colour.
std::shared_ptr<Engine::Texture> TintTexture(const Color& color) {
    const Engine::Image::Pixel pixel(ToByte(color.r * TintDarkening), ToByte(color.g * TintDarkening),
                                     ToByte(color.b * TintDarkening), 255);
    return std::make_shared<Engine::Texture>(Engine::Image({1, 1}, pixel));
}

} // namespace

VehicleWindows::VehicleWindows(BaseVehicle& vehicle) {
    vehicle.SetupMaterialEvent.Subscribe(*this, &VehicleWindows::OnMaterialSetup);
    vehicle.RemoveMaterialEvent.Subscribe(*this, &VehicleWindows::OnMaterialRemove);
}

std::optional<WindowType> VehicleWindows::GroupOf(Type type) {
    switch (type) {
    case Type::FrontGlass: return WindowType::Windshield;
    case Type::SideGlass: return WindowType::FrontSide;
    case Type::BackGlass: return WindowType::Back;
    default: return std::nullopt;
    }
}

// The pane must not be tinted yet: whatever it shows now is saved as its own look, so a second
// call without Untint would save the first tint.
void VehicleWindows::Tint(Pane& pane, const Color& color) {
    pane.DefaultColor = pane.Material->MainColor();
    pane.DefaultTexture = pane.Material->MainTexture();
    pane.Material->SetMainTexture(TintTexture(color));
    pane.Material->SetMainColor({1, 1, 1, std::clamp(color.a, 0.f, 1.f)});
}

void VehicleWindows::Untint(const Pane& pane) {
    pane.Material->SetMainTexture(pane.DefaultTexture);
    pane.Material->SetMainColor(pane.DefaultColor);
}

void VehicleWindows::SetColor(WindowType type, const Color& color) {
    SetDefaultColor(type);
    // Creates the group when it has no glass, so that the colour and the flag wait there for
    // OnMaterialSetup.
    WindowData& window = m_WindowsByType[type];
    for (Pane& pane : window.Panes)
        Tint(pane, color);
    window.SettedColor = color;
    window.IsColorChanged = true;
}

void VehicleWindows::SetDefaultColor(WindowType type) {
    const auto found = m_WindowsByType.find(type);
    // Panes that were never tinted have no saved look, and Untint would overwrite their material
    // with empty values.
    if (found == m_WindowsByType.end() || !found->second.IsColorChanged)
        return;
    for (Pane& pane : found->second.Panes) {
        Untint(pane);
        pane.DefaultTexture = nullptr;
    }
    found->second.IsColorChanged = false;
}

void VehicleWindows::Remove() {
    m_WindowsByType.clear();
}

bool VehicleWindows::IsTinted(WindowType type) const {
    const auto found = m_WindowsByType.find(type);
    return found != m_WindowsByType.end() && found->second.IsColorChanged;
}

std::vector<std::shared_ptr<Engine::Material>> VehicleWindows::Materials(WindowType type) const {
    std::vector<std::shared_ptr<Engine::Material>> materials;
    if (const auto found = m_WindowsByType.find(type); found != m_WindowsByType.end()) {
        for (const Pane& pane : found->second.Panes)
            materials.push_back(pane.Material);
    }
    return materials;
}

void VehicleWindows::OnMaterialSetup(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&) {
    const std::optional<WindowType> group = GroupOf(type);
    if (!group)
        return;
    // The copy goes back through the reference, so the caller goes on with it and the changes
    // below leave the original material alone.
    material = material->Copy();
    Utils::EnableReflections(*material);
    WindowData& window = m_WindowsByType[*group];
    Pane& pane = window.Panes.emplace_back(material);
    if (window.IsColorChanged)
        Tint(pane, window.SettedColor);
}

// Panes are matched by pointer, so this needs the copy that OnMaterialSetup handed out. The group
// and its colour stay even when its last pane goes.
void VehicleWindows::OnMaterialRemove(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&) {
    if (const std::optional<WindowType> group = GroupOf(type)) {
        if (const auto found = m_WindowsByType.find(*group); found != m_WindowsByType.end())
            std::erase_if(found->second.Panes, [&](const Pane& pane) { return pane.Material == material; });
    }
}

} // namespace Drovik::Vehicles
