/*
 * Counts frames until half a second of real time has passed, then writes the average rate to the
 * label and starts counting again.
 */
#pragma once

#include "engine/async/Time.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace Drovik {

/// For developers: shows the frame rate in a label.
class FPSCounter final : public Engine::Component {
public:
    explicit FPSCounter(Engine::Ui::Label& text) : m_Text(text) {}

private:
    static constexpr double MeasurePeriod = 0.5; ///< seconds

    static double Now() { return Engine::Time::Now(Engine::Clock::Real); }

    void Start() override { m_FpsNextPeriod = Now() + MeasurePeriod; }
    void Update() override {
        ++m_FpsAccumulator;
        if (Now() <= m_FpsNextPeriod)
            return;
        // The exchange empties the counter for the next period; 30 frames in 0.5 s show as "60
        // FPS".
        m_Text->Text = fmt::format("{} FPS", std::exchange(m_FpsAccumulator, 0) / MeasurePeriod);
        m_FpsNextPeriod += MeasurePeriod;
    }

    Engine::Ref<Engine::Ui::Label> m_Text;
    int m_FpsAccumulator = 0;
    double m_FpsNextPeriod = 0;
};

} // namespace Drovik
