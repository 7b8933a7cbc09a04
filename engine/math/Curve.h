#pragma once

#include <span>
#include <vector>

namespace Drovik {

/// A function through keys, joined by cubic pieces, and level before the first and after the last.
class Curve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
        float InTangent = 0;  ///< slope on arriving
        float OutTangent = 0; ///< slope on leaving
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    /// Straight lines between the keys, whatever their tangents.
    static Curve Linear(std::vector<Key> keys);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    std::span<const Key> Keys() const { return m_Keys; }

private:
    std::vector<Key> m_Keys; ///< by time
};

} // namespace Drovik
