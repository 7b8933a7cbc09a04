#pragma once

#include "engine/platform/Window.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {

/// A base that comes before the scene, so that the window outlives it.
struct HeadlessWindow {
    Engine::Window TheWindow;
};

/// A scene test that draws, into a window in memory.
class WindowTest : protected HeadlessWindow, public SceneTest {
protected:
    explicit WindowTest(glm::ivec2 size = {320, 180})
        : HeadlessWindow{Engine::Window({.Size = size, .Headless = true})} {
        TheWindow.Connect(Engine::Scene::Current());
    }

    /// Runs frames, without advancing the clock, until one has been captured.
    Engine::Screenshot Capture() { return Await(TheWindow.Capture(), 0); }

    /// The picture of one frame that lasts that long. What the clock moves looks as it was drawn afterwards too.
    Engine::Screenshot CaptureFrame(float seconds) {
        Engine::Task<Engine::Screenshot> picture = TheWindow.Capture();
        RunFrame(seconds);
        return Await(std::move(picture), 0);
    }
};

} // namespace Drovik::Testing
