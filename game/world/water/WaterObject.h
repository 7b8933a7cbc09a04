#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/world/water/WaterPlane.h"

namespace Drovik::Players {
class Player;
}

namespace Drovik::Tidewell {

/// A loaded water surface, beside its renderer and its trigger. It keeps the `ActiveWaterObjects` of the players in it.
class WaterObject final : public Engine::Component {
public:
    explicit WaterObject(std::shared_ptr<const WaterPlane> plane) : m_Plane(std::move(plane)) {}

    /// The enabled ones.
    static std::span<WaterObject* const> Instances();

    const WaterPlane& Plane() const { return *m_Plane; }
    const Engine::Material& Material() const { return *m_Material; }
    /// At any height; the edge is outside.
    bool IsPointInside(const Vector3& point) const;
    /// Whether any collider is in its trigger.
    bool IsOccupied() const { return m_ObjectsInsideCount > 0; }

    Engine::Event<WaterObject&> OnDestroyed;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDestroyed.Raise(*this); }

    void OnTriggerEnter(Engine::Collider& other);
    void OnTriggerExit(Engine::Collider& other);

    std::shared_ptr<const WaterPlane> m_Plane;
    std::shared_ptr<Engine::Material> m_Material;
    int m_ObjectsInsideCount = 0;
    std::vector<Engine::Ref<Players::Player>> m_PlayersInside;
};

} // namespace Drovik::Tidewell
