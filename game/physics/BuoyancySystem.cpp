#include "game/physics/BuoyancySystem.h"

#include "engine/async/Jobs.h"
#include "engine/async/Waits.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/SceneLocal.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik {
namespace {

using Mode = Buoyancy::BuoyancyMode;

Engine::SceneLocal<BuoyancySystem> s_System;

/// A body takes a few microseconds; with fewer, handing them to another core costs more than it saves.
constexpr size_t BodiesPerBatch = 32;

constexpr float DivisionSpacing = 0.5f; ///< metres along the length
constexpr float RightingLift = 1.5f;    ///< metres above a land vehicle's point at which its push acts
constexpr float ShallowDepth = 0.66f;   ///< metres; a point shallower than this is slowed fully
constexpr float DeepViscosity = 0.33f;  ///< the share of the slowing deeper down, but for land vehicles
constexpr float LandViscosity = 4.5f;   ///< land vehicles are slowed this much more
constexpr float SidewaysSpeed = 50;     ///< m/s at which a boat's points meet on its centre line

Vector3 Transform(const FloatingBody& body, const Vector3& local) {
    return body.Position + body.Rotation * (body.Scale * local);
}

/// A body's share of one of the arrays of points.
template <class T>
std::span<T> PointsOf(std::vector<T>& points, const FloatingBody& body) {
    return std::span(points).subspan(body.FirstPoint, body.PointCount);
}

/// Adds a push in m/s² at a point to the body's sums, as a push at its centre of mass and a turn about it.
void Push(FloatingBody& body, const Vector3& acceleration, const Vector3& point) {
    body.Acceleration += acceleration;
    body.Torque += Math::Cross(point - body.MassCenter, acceleration * body.Mass);
}

} // namespace

BuoyancySystem& BuoyancySystem::Get() {
    return *s_System;
}

BuoyancySystem::BuoyancySystem() {
    Run();
}

Engine::Task<> BuoyancySystem::Run() {
    for (;;) {
        co_await Engine::NextStep();
        Guard([this] { Step(); });
    }
}

uint32_t BuoyancySystem::WaterIndex(Tidewell::WaterObject& water) {
    if (const auto found = std::ranges::find(m_WaterObjects, &water); found != m_WaterObjects.end())
        return static_cast<uint32_t>(found - m_WaterObjects.begin());
    m_WaterObjects.push_back(&water);
    m_Waves.push_back(Tidewell::Buoyancy::CaptureWaves(water));
    return static_cast<uint32_t>(m_Waves.size() - 1);
}

void BuoyancySystem::Add(Buoyancy& buoyancy) {
    const Engine::Rigidbody& rigidbody = *buoyancy.m_Rigidbody;
    const Engine::SceneObject& object = buoyancy.Object();
    const BuoyancySettings* settings = BuoyancySettings::Instance();
    FloatingBody& body = m_Bodies.emplace_back(
        FloatingBody{.Owner = buoyancy,
                     .Mode = buoyancy.Mode,
                     .Position = object.Position(),
                     .Scale = object.Scale(),
                     .Rotation = object.Rotation(),
                     .Velocity = rigidbody.Velocity(),
                     .MassCenter = rigidbody.WorldCenterOfMass(),
                     .Mass = rigidbody.Mass(),
                     .Narrowing = buoyancy.Mode == Mode::Boat ? 1 - buoyancy.m_Vehicle->Speed() / SidewaysSpeed : 1,
                     .Viscosity = settings ? settings->Viscosity : 0,
                     .Step = Engine::Time::DeltaTime(),
                     .Lift = buoyancy.CurrentLift(),
                     .SinkSpeed = buoyancy.SinkSpeed,
                     .IsSinking = buoyancy.IsSinking,
                     .Spread = (std::max(buoyancy.Divisions, 1) - 1) / 2,
                     .Share = buoyancy.Share(),
                     .FirstPoint = static_cast<uint32_t>(m_LocalPoints.size()),
                     .PointCount = static_cast<uint32_t>(buoyancy.SamplePoints.size()),
                     .FirstWater = static_cast<uint32_t>(m_BodyWaters.size())});
    m_LocalPoints.insert(m_LocalPoints.end(), buoyancy.SamplePoints.begin(), buoyancy.SamplePoints.end());
    for (const auto& water : buoyancy.m_WaterContacts) {
        if (water)
            m_BodyWaters.push_back(WaterIndex(*water));
    }
    body.WaterCount = static_cast<uint32_t>(m_BodyWaters.size()) - body.FirstWater;
}

void BuoyancySystem::Step() {
    if (m_Bodies.empty())
        return;
    // What a step copied is for that step alone; the arrays keep their memory.
    const ScopeExit clear([this] {
        m_Bodies.clear();
        m_LocalPoints.clear();
        m_BodyWaters.clear();
        m_Waves.clear();
        m_WaterObjects.clear();
    });
    const size_t points = m_LocalPoints.size();
    m_WorldPoints.resize(points);
    m_SamplePoints.resize(points);
    m_PointWaters.resize(points);
    m_Heights.resize(points);
    Engine::Jobs::ParallelFor(m_Bodies.size(), BodiesPerBatch, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            Float(m_Bodies[i]);
    });
    for (const FloatingBody& body : m_Bodies) {
        if (body.Owner)
            Guard([&] { body.Owner->ApplyCheck(body); });
    }
}

/// On a worker: touches only the body's record and its own points.
void BuoyancySystem::Float(FloatingBody& body) {
    Locate(body);
    WorkOutPushes(body);
}

/// Where each point is, which water holds it, and how high that stands there.
void BuoyancySystem::Locate(FloatingBody& body) {
    const auto locals = PointsOf(m_LocalPoints, body);
    const auto worlds = PointsOf(m_WorldPoints, body);
    const auto samples = PointsOf(m_SamplePoints, body);
    const auto waters = PointsOf(m_PointWaters, body);
    const auto contacts = std::span(m_BodyWaters).subspan(body.FirstWater, body.WaterCount);
    for (size_t i = 0; i < locals.size(); ++i) {
        worlds[i] = Transform(body, locals[i]);
        samples[i] = body.Mode == Mode::Boat ? Transform(body, locals[i] * Vector3(body.Narrowing, 1, 1)) : worlds[i];
        // Of the waters touched, the last that holds it.
        waters[i] = -1;
        for (const uint32_t water : contacts) {
            if (m_Waves[water].Holds(samples[i]))
                waters[i] = static_cast<int>(water);
        }
    }
    // A run of points in one water at a time.
    const auto heights = PointsOf(m_Heights, body);
    for (size_t first = 0, last; first < locals.size(); first = last) {
        for (last = first + 1; last < locals.size() && waters[last] == waters[first];)
            ++last;
        if (waters[first] >= 0)
            m_Waves[static_cast<size_t>(waters[first])].HeightsAt(samples.subspan(first, last - first),
                                                                  heights.subspan(first, last - first));
    }
}

void BuoyancySystem::WorkOutPushes(FloatingBody& body) {
    const auto worlds = PointsOf(m_WorldPoints, body);
    const auto samples = PointsOf(m_SamplePoints, body);
    const auto waters = PointsOf(m_PointWaters, body);
    const auto heights = PointsOf(m_Heights, body);
    const Vector3 forward = body.Rotation * Math::Forward;
    Buoyancy::Lift lift = body.Lift;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (waters[i] < 0)
            continue;
        if (i + 1 == samples.size())
            body.LastPointWater = waters[i];
        const Vector3& point = samples[i];
        const float height = heights[i];
        body.HeightSum += height;
        ++body.PointsInWater;
        body.HasBreachedSurface = false;

        for (int j = -body.Spread; j <= body.Spread; ++j) {
            if (body.IsSinking && point.y <= height && body.Mode != Mode::Other)
                lift.Displacement =
                    std::max(lift.Displacement - body.Step * body.SinkSpeed, Buoyancy::LeastDisplacement);
            const float amount = lift.At(worlds[i].y, height, body.Velocity.y);
            if (amount == 0)
                continue;
            body.HasBreachedSurface = true;
            const Vector3 at = point + forward * (static_cast<float>(j) * DivisionSpacing);
            Vector3 lifted = at;
            if (body.Mode == Mode::Other) {
                lifted.y += RightingLift;
                body.Pushed |= amount > 0;
            }
            Push(body, Math::Up * (amount * body.Share), lifted);
            if (body.Viscosity == 0)
                continue;
            const float factor = at.y - height < ShallowDepth ? 1 : body.Mode == Mode::Other ? 0 : DeepViscosity;
            Vector3 slowing = -body.Velocity * (body.Viscosity * factor * body.Share);
            if (body.Mode == Mode::Other)
                slowing *= LandViscosity;
            Push(body, slowing, at);
        }
    }
    body.Displacement = lift.Displacement;
}

} // namespace Drovik
