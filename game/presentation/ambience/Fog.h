#pragma once

#include "engine/render/Camera.h"

namespace Drovik {

/// The scene's distance fog: its own colour above the water, and a dense blue-green one while the camera is below the
/// surface of the water that the local player is in. Main thread only.
class Fog final : public Engine::Component {
public:
    Color Tint{0.76f, 0.87f, 0.88f, 1};
    float StartDistance = 100; ///< metres
    float EndDistance;         ///< metres; never beyond the draw distance
    Color UnderwaterTint{0.55f, 0.72f, 0.79f, 1};

    Fog();

private:
    void Start() override;
    void Update() override;
    bool IsCameraUnderWater() const;

    Engine::Ref<Engine::Camera> m_Camera;
};

} // namespace Drovik
