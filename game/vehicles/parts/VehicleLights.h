#pragma once

#include "engine/async/Task.h"
#include "engine/render/Material.h"
#include "game/data/models/VehicleModelData.h"
#include "game/services/ComponentShell.h"
#include "game/world/objects/LightsCulling.h"

#include <map>

namespace Drovik::Vehicles {

class WheeledVehicle;

enum class VehicleLightType { None, HeadLeft, HeadRight, Brake, LeftFlash, RightFlash };

enum class LightStatusType {
    Disabled, ///< no glow, spot lights off
    Enabled,  ///< glow, spot lights on
    Emission, ///< glow only
};

/// The lamps of a wheeled vehicle: glowing lamp materials and spot lights, head lights on the server's word and
/// brake lights while the driver brakes. The spot lights are off while the camera doesn't see the vehicle. It must be
/// added after the vehicle's controller. Main thread only.
class VehicleLights final : public Engine::Component {
public:
    struct VehicleLight {
        std::vector<std::shared_ptr<Engine::Material>> Materials; ///< copies of the model's, its own
        std::vector<LightShell> Lights;
    };

    static constexpr float HeadLightIntensity = 15, HeadLightRange = 15; ///< range in metres
    static constexpr float BrakeLightIntensity = 2, BrakeLightRange = 2;

    /// A loading step: the emission map of lit lamps, shared by all vehicles until the scene ends.
    static Engine::Task<> Initialize();

    /// Each takes the model's transform on the vehicle's right, moves it onto the lamp's face and mirrors it to the
    /// left, and puts a spot light on both.
    void CreateHeadLights(Engine::SceneObject& transform);
    void CreateTailLights(Engine::SceneObject& transform);

    /// Head lights on or off; the rear lamps follow in the next frame.
    void SetEnabled(bool enabled);
    bool State() const { return m_State; }
    /// Nothing happens for a type that the model has neither materials nor lights for.
    void SetLightStatus(VehicleLightType type, LightStatusType status, float intensity);

    /// An empty record for a type that has none.
    const VehicleLight& Of(VehicleLightType type) const;

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    void SetupMaterialProcess(VehicleModelData::VisualComponentType type, std::shared_ptr<Engine::Material>& material,
                              const MaterialSlot& slot);
    void CreateLight(Engine::SceneObject& transform, VehicleLightType type);
    void OnLightsCulled(bool culled);
    void ApplyBrakeLights(bool braking);

    Engine::Ref<WheeledVehicle> m_Vehicle;
    std::map<VehicleLightType, VehicleLight> m_LightsByType;
    bool m_State = false;
    bool m_LastBrakeStatus = false;
    bool m_ForceUpdate = false;
    Engine::Ref<LightsCulling> m_Culling; ///< that has its sphere, once it has a light
};

} // namespace Drovik::Vehicles
