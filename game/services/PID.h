/*
 * Computes a control output from the gap between target and measurement. In each step
 * `SetProcessVariable` comes first, as it shifts the former value back for the derivative, and
 * `ControlVariable` follows with the time since the last step.
 */
#pragma once

#include <algorithm>
#include <utility>

namespace Drovik {

/// Steers a measured value towards `SetPoint`. The derivative is of the measurement, so a new target gives no kick.
class PID {
public:
    PID(float gainProportional, float gainIntegral, float gainDerivative, float outputMin, float outputMax)
        : GainProportional(gainProportional),
          GainIntegral(gainIntegral),
          GainDerivative(gainDerivative),
          m_MinValue(outputMin),
          m_MaxValue(outputMax) {}

    void SetProcessVariable(float value) { m_ProcessVariableLast = std::exchange(m_ProcessVariable, value); }

    float ControlVariable(float timeSinceLastUpdate) {
        const float error = SetPoint - m_ProcessVariable;
        const float change = m_ProcessVariable - m_ProcessVariableLast;
        const float rate = timeSinceLastUpdate > 0 ? change / timeSinceLastUpdate : 0;
        // The sum is held within the output's limits, so it can't wind up while the output is
        // saturated: with limits of ±1, a sum of 5 is kept as 1.
        IntegralTerm = Limit(IntegralTerm + error * GainIntegral * timeSinceLastUpdate);
        return Limit(IntegralTerm + GainProportional * error - GainDerivative * rate);
    }

    float GainProportional, GainIntegral, GainDerivative;
    float IntegralTerm = 0;
    float SetPoint = 0;

private:
    // The minimum must not exceed the maximum, or `std::clamp` is undefined.
    float Limit(float value) const { return std::clamp(value, m_MinValue, m_MaxValue); }

    float m_MinValue, m_MaxValue;
    float m_ProcessVariable = 0, m_ProcessVariableLast = 0;
};

} // namespace Drovik
