/*
 * Colours a vehicle by claiming its body materials as they are set up and dressing private copies
 * of them. The constructor subscribes to the material events, so it has to run before the vehicle
 * sets up its materials. Each claimed copy is kept in the coat of its colour type together with
 * its own texture, so that a paint job can be put on and taken off at any time.
 */
#include "game/vehicles/paint/VehiclePaint.h"

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/vehicles/paint/VehicleColors.h"

namespace Drovik::Vehicles {

VehiclePaint::VehiclePaint(BaseVehicle& vehicle) {
    vehicle.SetupMaterialEvent.Subscribe(*this, &VehiclePaint::OnMaterialSetup);
    vehicle.RemoveMaterialEvent.Subscribe(*this, &VehiclePaint::OnMaterialRemove);
}

VehiclePaint::Coat* VehiclePaint::CoatOf(Type type) {
    return type == Type::FirstColor ? &m_First : type == Type::SecondColor ? &m_Second : nullptr;
}

// The colour is stored even under a paint job. It tints the job only until the surfaces are next
// dressed, which makes them white again, and comes back in full when the job is removed.
void VehiclePaint::SetColor(Coat& coat, uint8_t index) {
    coat.Color = VehicleColors::Get(index);
    for (const Surface& surface : coat.Surfaces)
        surface.Material->SetMainColor(coat.Color);
}

void VehiclePaint::OnMaterialSetup(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&) {
    if (Coat* coat = CoatOf(type)) {
        // The copy keeps the colour off whatever else uses the model's material. Assigning it to
        // the reference hands it to the vehicle.
        material = material->Copy();
        Utils::EnableReflections(*material);
        // The texture is recorded before Dress can replace it with the paint job.
        Dress(*coat, coat->Surfaces.emplace_back(material, material->MainTexture()));
    }
}

void VehiclePaint::OnMaterialRemove(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&) {
    // Matches by pointer, so the event must pass the copy that was handed out at setup.
    if (Coat* coat = CoatOf(type))
        std::erase_if(coat->Surfaces, [&](const Surface& surface) { return surface.Material == material; });
}

void VehiclePaint::SetPaintJob(std::string_view section, std::string_view name) {
    m_Loading.Cancel();
    m_Loading = LoadPaintJob(fmt::format("Assets/Textures/Vehicle Paints/{}/{}.png", section, name));
}

// Takes the address by value, because the caller's temporary is gone while the load waits.
Engine::Task<> VehiclePaint::LoadPaintJob(std::string address) {
    if (const auto texture = co_await Engine::Asset<Engine::Texture>::Load(address)) {
        m_PaintJob = texture.Share();
        DressAll();
    }
}

void VehiclePaint::RemovePaintJob() {
    // Without this, a texture still loading would arrive later and put a paint job back on.
    m_Loading.Cancel();
    m_PaintJob = nullptr;
    DressAll();
}

void VehiclePaint::Dress(const Coat& coat, const Surface& surface) const {
    surface.Material->SetMainTexture(m_PaintJob ? m_PaintJob : surface.OwnTexture);
    surface.Material->SetMainColor(m_PaintJob ? Color(1) : coat.Color);
}

void VehiclePaint::DressAll() const {
    for (const Coat* coat : {&m_First, &m_Second}) {
        for (const Surface& surface : coat->Surfaces)
            Dress(*coat, surface);
    }
}

} // namespace Drovik::Vehicles
