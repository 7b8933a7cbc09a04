#include "tests/support/ManualScene.h"

#include "engine/base/Numbers.h"

#include <thread>

namespace Drovik::Testing {

void ManualScene::RunFrame(float seconds) {
    m_Now += seconds;
    m_Scene.RunFrame();
}

void ManualScene::RunFor(float seconds, float frameTime) {
    for (int frames = RoundTo(seconds / frameTime); frames > 0; --frames)
        RunFrame(frameTime);
}

void ManualScene::RunUntil(const std::function<bool()>& condition, float frameTime) {
    constexpr double Patience = 60;
    const double deadline = Engine::Time::SystemSource() + Patience;
    while (!condition()) {
        if (Engine::Time::SystemSource() > deadline)
            throw Error("Gave up waiting for a condition");
        RunFrame(frameTime);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

} // namespace Drovik::Testing
