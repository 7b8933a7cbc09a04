#pragma once

#include "game/world/water/WaterObject.h"

#include <optional>

namespace Drovik::Tidewell {

/// Answers how high the water stands at any world point, for whoever isn't floating by its own buoyancy (swimmers, the
/// fog under water). The scene holds one. Main thread only.
class TidewellDataProvider final : public Engine::Component {
public:
    /// Null when the scene has none.
    static TidewellDataProvider* Instance();

    /// A height, in the world, for each point; none for a point that lies in no active water. `heights` is made the
    /// size of `points`. The first active water that holds a point answers for it.
    void GetWaterHeights(std::span<const Vector3> points, std::vector<std::optional<float>>& heights);
    std::optional<float> GetWaterHeightSingle(const Vector3& point);
    /// Whether the water stands above the point.
    bool PointInWater(const Vector3& point);
    /// The surface's normals at the points of the last height query; zero where there was no water.
    std::span<const Vector3> GetWaterNormals() const { return m_Normals; }

    /// Those that something is in, in the order that they were first entered. A water object adds and removes itself.
    std::vector<Engine::Ref<WaterObject>> ActiveWaterObjects;

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Vector3> m_Normals;
    std::vector<std::optional<float>> m_SingleHeight;
};

} // namespace Drovik::Tidewell
