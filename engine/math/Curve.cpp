/*
 * Evaluates a cubic Hermite curve through keys sorted by time, holding the end values outside
 * their range.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace Drovik {

Curve::Curve(std::vector<Key> keys) : m_Keys(std::move(keys)) {
    // Stable, so keys at the same time keep their order and form a step.
    std::ranges::stable_sort(m_Keys, {}, &Key::Time);
}

Curve Curve::Linear(std::vector<Key> keys) {
    Curve curve(std::move(keys));
    for (size_t i = 1; i < curve.m_Keys.size(); ++i) {
        Key &from = curve.m_Keys[i - 1], &to = curve.m_Keys[i];
        const float span = to.Time - from.Time;
        from.OutTangent = to.InTangent = span > 0 ? (to.Value - from.Value) / span : 0;
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (m_Keys.empty())
        return 0;
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Key::Time);
    if (next == m_Keys.begin())
        return m_Keys.front().Value;
    if (next == m_Keys.end())
        return m_Keys.back().Value;

    // The search ensures from.Time <= time < to.Time, so `span` is above zero.
    const Key &from = next[-1], &to = *next;
    const float span = to.Time - from.Time;
    const float t = (time - from.Time) / span, rest = 1 - t;
    // From 0 to 10 over span 1, t = 0.25 gives 1.5625 with flat tangents; tangents of 10 add
    // 0.9375, making the linear 2.5.
    return from.Value + (to.Value - from.Value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.OutTangent * rest - to.InTangent * t);
}

} // namespace Drovik
