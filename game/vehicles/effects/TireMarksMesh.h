#pragma once

#include "engine/render/DecalStrips.h"

namespace Drovik::Vehicles {

class TireEffects;

/// A point of a trail of tyre marks.
struct TireMarkPoint {
    Vector3 Position;
    Vector3 Normal;
    Vector4 Tangent;      ///< the unit direction across the mark, w = 1
    Vector3 PositionLeft; ///< the mark's two edges
    Vector3 PositionRight;
    float Intensity = 0;
    int64_t LastIndex = -1; ///< of the point before it in the same trail
};

/// The marks of one tyre-mark material, of all wheels: a ring of points, linked into trails, and the ground strips
/// that join them. Main thread only.
class TireMarksMesh final : public Engine::Component {
public:
    explicit TireMarksMesh(std::shared_ptr<Engine::Material> material) : Material(std::move(material)) {}

    /// Adds a point to the trail that ends at `lastIndex` (-1 starts one), and returns the index to give next time;
    /// -1 where the mark is too faint to lay.
    int64_t AddMark(Vector3 position, const Vector3& normal, float pressureRatio, float skidRatio, float width,
                    int64_t lastIndex);

    const std::shared_ptr<Engine::Material> Material;

    int64_t MarksCount() const { return m_MarksCount; }
    const Engine::DecalStrips& Strips() const { return *m_Strips; }

private:
    void OnCreate() override;
    void AddSegment(const TireMarkPoint& first, const TireMarkPoint& second);
    TireMarkPoint& Slot(int64_t index) { return m_MarkPoints[static_cast<size_t>(index) % m_MarkPoints.size()]; }

    Engine::Ref<TireEffects> m_TireEffects;
    Engine::Ref<Engine::DecalStrips> m_Strips;
    int64_t m_MarksCount = 0;
    std::vector<TireMarkPoint> m_MarkPoints;
};

} // namespace Drovik::Vehicles
