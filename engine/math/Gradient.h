#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace Drovik {

/// Colours that blend evenly from key to key, and stay as they are before the first and after the last.
class Gradient {
public:
    struct Key {
        float Time = 0;
        Color Value;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys) : m_Keys(std::move(keys)) {
        std::ranges::stable_sort(m_Keys, {}, &Key::Time);
    }

    /// White for a gradient without keys.
    Color Evaluate(float time) const {
        const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Key::Time);
        if (next == m_Keys.begin())
            return m_Keys.empty() ? Color(1) : next->Value;
        const Key& last = next[-1];
        if (next == m_Keys.end())
            return last.Value;
        return Math::Lerp(last.Value, next->Value, Math::InverseLerp(last.Time, next->Time, time));
    }

private:
    std::vector<Key> m_Keys; ///< by time
};

} // namespace Drovik
