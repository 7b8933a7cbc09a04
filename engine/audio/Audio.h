#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Drovik::Engine {

/// The scene's sound output. Until one is opened, sources keep time in silence. Main thread only.
namespace Audio {

/// Plays through the system's default device; if there is none, warns and stays silent.
void OpenDevice();

constexpr int LoopbackRate = 48'000;
/// Plays into memory instead, as fast as `Render` asks.
void OpenLoopback();
/// The loopback's next frames: left and right, -1..1.
std::vector<Vector2> Render(int frames);

/// 0..1.
float MasterVolume();
void SetMasterVolume(float volume);

} // namespace Audio

/// The ears: the one that was enabled last hears. Without any, nothing is heard.
class AudioListener final : public Component {
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Drovik::Engine
