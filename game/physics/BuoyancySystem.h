#pragma once

#include "game/physics/Buoyancy.h"
#include "game/world/water/Waves.h"

namespace Drovik {

/// What a body's check reads, copied on the main thread, and what the workers leave for it.
struct FloatingBody {
    Engine::Ref<Buoyancy> Owner;
    Buoyancy::BuoyancyMode Mode = Buoyancy::BuoyancyMode::Prop;
    Vector3 Position, Scale{1}; ///< of the object
    Quaternion Rotation;
    Vector3 Velocity;    ///< m/s
    Vector3 MassCenter;  ///< in the world
    float Mass = 1;      ///< kg
    float Narrowing = 1; ///< of a boat's points across, with its speed
    float Viscosity = 0; ///< none without the scene's settings
    float Step = 0;      ///< seconds
    Buoyancy::Lift Lift; ///< as it was when copied
    float SinkSpeed = 0;
    bool IsSinking = false;
    int Spread = 0;  ///< force points each side of a sample point
    float Share = 1; ///< of a push, for each force point
    uint32_t FirstPoint = 0, PointCount = 0, FirstWater = 0, WaterCount = 0;

    // Left by the workers: the sums to apply, and what the check decides with.
    Vector3 Acceleration;   ///< m/s², at the centre of mass
    Vector3 Torque;         ///< N·m
    float Displacement = 0; ///< as lowered by the points that sink
    float HeightSum = 0;    ///< of the water heights found, in metres
    int PointsInWater = 0;
    int LastPointWater = -1; ///< of `Water()`: where the last sample point lies; -1 in none
    bool HasBreachedSurface = false;
    bool Pushed = false; ///< whether any force point was pushed up
};

/// Floats every body that is in water together, once a step after the step callbacks: each `Buoyancy` copies what its
/// check needs in its own step callback, the workers find the water under every point, sample its waves and work out
/// the pushes, and the main thread gives each body its sum. Each stage ends before the next begins, so there are no
/// locks, and as a body is worked out by one thread from its own copy, the result doesn't depend on their number.
/// Made by the first `Buoyancy` to need it; main thread only.
class BuoyancySystem final : public Engine::TaskOwner {
public:
    static BuoyancySystem& Get();

    BuoyancySystem();

    /// In its step callback: `buoyancy` takes part in this step's check, with what it and its body now are.
    void Add(Buoyancy& buoyancy);
    /// The water objects of this step's check.
    Tidewell::WaterObject& Water(int index) const { return *m_WaterObjects[static_cast<size_t>(index)]; }

private:
    Engine::Task<> Run();
    void Step();
    void Float(FloatingBody& body);
    void Locate(FloatingBody& body);
    void WorkOutPushes(FloatingBody& body);
    uint32_t WaterIndex(Tidewell::WaterObject& water);

    std::vector<FloatingBody> m_Bodies;
    std::vector<Vector3> m_LocalPoints, m_WorldPoints, m_SamplePoints;
    std::vector<int> m_PointWaters;     ///< of `m_Waves`, for each sample point; -1 in none
    std::vector<float> m_Heights;       ///< of the water, for each sample point
    std::vector<uint32_t> m_BodyWaters; ///< of `m_Waves`, for each body's contacts in their order
    std::vector<Tidewell::Buoyancy::WaveField> m_Waves;
    std::vector<Tidewell::WaterObject*> m_WaterObjects; ///< of `m_Waves`; live to the end of the frame
};

} // namespace Drovik
