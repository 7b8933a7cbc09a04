#pragma once

#include "game/world/stream/WorldItem.h"

namespace Drovik {

/// A rectangle of water. It has models, and no collision.
class WaterPlane final : public WorldItem {
public:
    struct Point {
        Vector3 Position;
        Vector2 Direction;
        float WavesHeight = 0;
    };
    /// Right-top (+x, +z), left-top, right-bottom, left-bottom.
    using Corners = std::array<Point, 4>;

    static constexpr float OceanWavesHeight = 2;

    WaterPlane(int flags, const Corners& points);

    std::string Name() const override { return "Water Plane"; }

    Corners Points;
    int Flags;
    Vector2 Size; ///< along x and z

private:
    bool IsSound() const;
    void OnSceneObjectCreated() override { SceneObject->SetPosition(GetPosition()); }
    void LoadModels() override;
    void OnPartObjectCreated(int part, Engine::SceneObject& surface) override;
};

} // namespace Drovik
