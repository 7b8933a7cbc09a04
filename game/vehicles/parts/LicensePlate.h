#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Event.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/data/models/VehicleModelData.h"
#include "game/net/PacketData.h"
#include "game/vehicles/parts/LicensePlateDrawing.h"

namespace Drovik::Vehicles {

class BaseVehicle;

/// A plate's design and texts, as the server sends them.
struct LicensePlateData {
    LicensePlateType Type = LicensePlateType::None;
    std::string FirstText;
    std::string SecondText;

    /// The plate block: int32 type, then the two texts.
    static LicensePlateData Read(Network::PacketData& data);
};

/// The material of a plate design, before its picture is drawn: a config naming its surface. An asset type.
struct LicensePlateMaterial {
    std::shared_ptr<Engine::Material> Material;

    static std::shared_ptr<LicensePlateMaterial> Decode(const Path& file);
};

namespace Parts {

/// A car's licence plate: it claims the model's plate slots through the vehicle's material events, and draws its
/// design and texts into a picture that becomes their material's main texture. Main thread only.
class LicensePlate final : public Engine::Component {
public:
    using HandleMaterialEvent =
        Engine::Event<VehicleModelData::VisualComponentType, std::shared_ptr<Engine::Material>&, const MaterialSlot&>;

    /// Before the vehicle's materials are set up, so that the plate slots are claimed.
    void Setup(BaseVehicle& vehicle);
    void Setup(HandleMaterialEvent& setupMaterial, HandleMaterialEvent& removeMaterial);

    /// Redraws once started; until then only keeps the values. Of changes that overlap while loading, the last wins.
    void Set(LicensePlateType type, std::string firstText, std::string secondText);
    void Set(const LicensePlateData& plate) { Set(plate.Type, plate.FirstText, plate.SecondText); }

    LicensePlateType Type() const { return m_Type; }
    /// Null until the first drawing is done.
    const std::shared_ptr<Engine::Material>& PlateMaterial() const { return m_PlateMaterial; }
    const std::vector<MaterialSlot>& Slots() const { return m_Materials; }

private:
    using VisualType = VehicleModelData::VisualComponentType;

    void Start() override;
    void OnDestroy() override;

    void SetupMaterialProcess(VisualType type, std::shared_ptr<Engine::Material>& material, const MaterialSlot& slot);
    void RemoveMaterialProcess(VisualType type, std::shared_ptr<Engine::Material>& material, const MaterialSlot& slot);
    void SetMaterial();
    Engine::Task<> Redraw(LicensePlateType type, std::string first, std::string second);

    bool m_IsCreated = false;
    std::vector<MaterialSlot> m_Materials;
    std::shared_ptr<Engine::Material> m_PlateMaterial; ///< our own copy, in every slot of `m_Materials`
    LicensePlateType m_Type = LicensePlateType::None;
    std::string m_FirstText, m_SecondText;

    Engine::Asset<LicensePlateMaterial> m_PlateMaterialHandle;
    Engine::Asset<Engine::Texture> m_PlateTextureHandle;
    Engine::Asset<Engine::Font> m_FontHandle;
    Engine::Task<> m_Redrawing;
};

} // namespace Parts
} // namespace Drovik::Vehicles
