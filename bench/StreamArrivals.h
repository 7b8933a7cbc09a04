#pragma once

#include "game/world/stream/WorldItem.h"

#include <unordered_map>

namespace Drovik::Bench {

/// Where, on a straight run, each map object's collision and models came in: measured from the runner at the end of
/// the first frame that found them loaded. Main thread only; the world's items must outlive it.
class StreamArrivals {
public:
    /// Of the parts that the runner approaches to within this fraction of their reach, those that weren't there by then
    /// popped in.
    static constexpr float Margin = 0.8f;

    struct Part {
        int Approached = 0;      ///< not there at the start, and then passed within `Margin` of its reach
        int Late = 0;            ///< of those, the ones that came nearer than that, or never
        float LeastRatio = 1e9f; ///< of arrival distance to reach, over those approached
        float LeastMetres = 1e9f;

        double LateFraction() const { return Approached == 0 ? 0 : static_cast<double>(Late) / Approached; }
    };

    /// Notes what is loaded before the run begins there.
    explicit StreamArrivals(const Vector3& start);

    /// After each frame of the run; returns how many parts came in with it.
    int Look(const Vector3& runner);

    /// Once the run has ended there.
    Part Models(const Vector3& end) const { return Judge(end, 1); }
    Part Collision(const Vector3& end) const { return Judge(end, 0); }

    /// Whether every part within `fraction` of its reach from there is loaded.
    static bool IsAroundLoaded(const Vector3& position, float fraction);
    /// The same for collision alone.
    static bool IsCollisionAround(const Vector3& position, float fraction);
    /// What isn't, in a line.
    static std::string LackingAround(const Vector3& position, float fraction);

private:
    struct Item {
        Vector3 Position;
        float Reach[2]{};         ///< of collision and models; 0 where there is none
        float Arrival[2]{-1, -1}; ///< metres; -1 until it is loaded
        bool AtStart[2]{};
    };

    Part Judge(const Vector3& end, int part) const;
    template <class Visit>
    static void ForEachLacking(const Vector3& position, float fraction, Visit visit);
    static float ReachOf(const WorldItem& item, int part);

    Vector3 m_Start;
    std::unordered_map<const WorldItem*, Item> m_Items;
};

} // namespace Drovik::Bench
