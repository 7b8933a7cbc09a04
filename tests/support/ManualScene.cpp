/*
 * Drives a scene by hand: each frame moves the clock first, then runs the scene, so the scene
 * reads the new time.
 */
#include "tests/support/ManualScene.h"

#include "engine/base/Numbers.h"
#include "tests/support/Process.h"

namespace Drovik::Testing {

void ManualScene::RunFrame(float seconds) {
    m_Now += seconds;
    m_Scene.RunFrame();
}

void ManualScene::RunFor(float seconds, float frameTime) {
    // One second at the default frame time makes 64 frames.
    for (int frames = RoundTo(seconds / frameTime); frames > 0; --frames)
        RunFrame(frameTime);
}

void ManualScene::RunUntil(const std::function<bool()>& condition, float frameTime) {
    WaitFor([&] {
        if (condition())
            return true;
        RunFrame(frameTime);
        return false;
    });
}

} // namespace Drovik::Testing
