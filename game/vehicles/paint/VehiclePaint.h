#pragma once

#include "engine/async/Task.h"
#include "engine/render/Material.h"
#include "game/data/models/VehicleModelData.h"

namespace Drovik::Vehicles {

class BaseVehicle;

/// A vehicle's two body colours, and the paint job that replaces them while it is on. It works on copies of the
/// model's materials, which it claims through the vehicle's material events.
class VehiclePaint final : public Engine::TaskOwner {
public:
    explicit VehiclePaint(BaseVehicle& vehicle);

    /// Over a paint job, a colour tints it.
    void SetFirstColor(uint8_t index) { SetColor(m_First, index); }
    void SetSecondColor(uint8_t index) { SetColor(m_Second, index); }

    /// Of overlapping requests the last one wins. One whose texture can't be loaded changes nothing.
    void SetPaintJob(std::string_view section, std::string_view name);
    void RemovePaintJob();

private:
    using Type = VehicleModelData::VisualComponentType;

    struct Surface {
        std::shared_ptr<Engine::Material> Material;
        std::shared_ptr<Engine::Texture> OwnTexture;
    };

    struct Coat {
        Drovik::Color Color{1};
        std::vector<Surface> Surfaces;
    };

    Coat* CoatOf(Type type);
    static void SetColor(Coat& coat, uint8_t index);
    void OnMaterialSetup(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&);
    void OnMaterialRemove(Type type, std::shared_ptr<Engine::Material>& material, const MaterialSlot&);
    Engine::Task<> LoadPaintJob(std::string address);
    void Dress(const Coat& coat, const Surface& surface) const;
    void DressAll() const;

    Coat m_First;
    Coat m_Second;
    std::shared_ptr<Engine::Texture> m_PaintJob; ///< the one that is shown
    Engine::Task<> m_Loading;
};

} // namespace Drovik::Vehicles
