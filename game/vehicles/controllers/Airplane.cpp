/*
 * An aeroplane is assembled from the named parts of its model, and its strengths are set from the
 * mass and top speed of its handling. Start runs StartAsync, which makes the centre of gravity and
 * the wheels, waits for the engine's sound, adds the control surfaces, starts the controller and
 * last applies the handling. Parts that a model lacks are left out or replaced by a fallback.
 * Whether the engine is on is stored apart from the engine objects, since it can be set before
 * they exist.
 */
#include "game/vehicles/controllers/Airplane.h"

#include "game/services/ModelUtils.h"
#include "game/services/Utils.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/controllers/FlightHandling.h"

namespace Drovik::Vehicles {
namespace {

using namespace Kestova;
using Engine::SceneObject;

constexpr std::string_view EngineSoundAddress = "Assets/Sounds/Vehicle/132/Idle.wav";
constexpr float EngineSoundMinDistance = 5, EngineSoundMaxDistance = 250; ///< metres
constexpr Vector3 CenterOfGravity{0, 0, 1.62f};
constexpr float SuspensionDistance = 0.12f;
constexpr float FallbackWheelRadius = 0.3f; ///< m, for a wheel model without a mesh
constexpr float MphInKmh = 0.621f;

// A hinged part by its name in the model, with its hinge axis and its greatest angle in degrees.
// For a control surface, Reference names the object that relativePosition is set to; for a leg, it
// names the wheel.
struct SurfacePart {
    const char* Name;
    ControlSurfaceType Type;
    Vector3 Axis;
    float MaxAngle;
    const char* Reference = nullptr;
};

/// The right aileron comes before the left, whose hinge is the right one's mirrored.
constexpr SurfacePart Surfaces[]{
    {"aileron_r", ControlSurfaceType::AILERON_RIGHT, {1, 0, 0}, 30, "aileron_pos"},
    {"aileron_l", ControlSurfaceType::AILERON_LEFT, {1, 0, 0}, 30},
    {"elevator_r", ControlSurfaceType::ELEVATOR, {-1, 0, 0}, 30},
    {"rudder", ControlSurfaceType::RUDDER, {0, 0, -1}, 30, "rudder_pos"},
};

/// The gear legs that fold, and the wheel that each carries: front, left rear, right rear.
constexpr SurfacePart Legs[]{
    {"misc_a", ControlSurfaceType::WHEEL, {-1, 0, 0}, 130, "wheel_rf_dummy"},
    {"gear_l", ControlSurfaceType::WHEEL, {0, 0, 1}, 90, "wheel_lb_dummy"},
    {"gear_r", ControlSurfaceType::WHEEL, {0, 0, -1}, 90, "wheel_rb_dummy"},
};

AirplaneControlSurface& AddSurface(SceneObject& part, const SurfacePart& kind, SceneObject* reference) {
    auto& surface = part.Add<AirplaneControlSurface>();
    surface.type = kind.Type;
    surface.rotationAxis = kind.Axis;
    surface.maxAngle = kind.MaxAngle;
    surface.surfaceObject = part;
    surface.relativePosition = reference;
    return surface;
}

// Half the height of the wheel's bounds, so a wheel 0.8 m high gives 0.4. A missing wheel, empty
// bounds or a height of 0 give the fallback, so the radius is always above 0.
float WheelRadiusOf(const SceneObject* wheel) {
    const Bounds bounds = wheel ? Utils::GetLocalBounds(*wheel) : Bounds();
    const float radius = bounds.IsEmpty() ? 0 : bounds.Size().z / 2;
    return radius > 0 ? radius : FallbackWheelRadius;
}

} // namespace

void Airplane::SetEngineState(bool on) {
    m_EngineState = on;
    for (const auto& engine : engines) {
        if (engine)
            engine->engineOff = !on;
    }
}

bool Airplane::AcceptsHandling(const CommonVehicleHandling& handling) const {
    return IsFlyableHandling(handling, ID, true);
}

// It can run before the engine and the aerodynamics are there, hence the null checks. The forces
// grow with the mass, which keeps their ratio to it the same for light and heavy aeroplanes: a
// mass of 5000 gives a lift of 16250 and an engine force of 140000.
void Airplane::OnHandlingsUpdate() {
    const float mass = Handling().Mass;
    // Once it flies, its body keeps the airframe's own weight.
    if (!IsFlying()) {
        Rigidbody().SetMass(mass);
        Rigidbody().SetCenterOfMass(Handling().CenterOfMass);
    }
    Rigidbody().SetInterpolated(true);
    if (AirplaneAerodynamics* aero = Aero()) {
        // The factor turns km/h into mph: 300 becomes 186.3.
        aero->maxMPH = Handling().MaxGearVelocity * MphInKmh;
        aero->maxLiftPower = mass * 3.25f;
        aero->pitchSpeed = 30 * mass;
        aero->rollSpeed = 50 * mass;
        aero->yawSpeed = 30 * mass;
        aero->groundEffectLiftForce = mass * 0.65f;
    }
    for (const auto& engine : engines) {
        if (engine)
            engine->maxForce = mass * 28;
    }
}

void Airplane::Start() {
    StartAsync();
}

Engine::Task<> Airplane::StartAsync() {
    SceneObject& gravity = SceneObject::Create("COM", &Object());
    gravity.SetLocalPosition(CenterOfGravity);
    centerOfGravity = gravity;
    SetupWheels();
    // The controller starts only after this and the control surfaces, so that it finds the lists
    // of engines and surfaces filled.
    co_await SetupEngine();
    SetupControlSurfaces();
    StartController();
    // The handling came before the engine and the aerodynamics' start: apply it to them now.
    OnHandlingsUpdate();
}

void Airplane::SetupWheels() {
    SceneObject& root = Object();
    for (const char* name : {"wheel_rf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"}) {
        // This is the rotation in the world, not the local one, so a turn that the wheel's parents
        // give it is cancelled.
        if (SceneObject* dummy = Utils::FindRecursive(root, name))
            dummy->SetRotation({});
    }
    if (SceneObject* hidden = Utils::FindRecursive(root, "wheel_lf_dummy"))
        hidden->SetActive(false);

    // The front wheel is measured once, and its radius serves all three.
    const float radius = WheelRadiusOf(Utils::FindRecursive(root, "wheel_rf_dummy"));
    for (const SurfacePart& leg : Legs) {
        // A leg without its part still gets a wheel, fixed to the root and without a fold. A leg
        // without its wheel keeps the fold but gets no collider.
        SceneObject* part = Utils::FindRecursive(root, leg.Name);
        AirplaneControlSurface* fold = part ? &AddSurface(*part, leg, nullptr) : nullptr;
        SceneObject* dummy = Utils::FindRecursive(root, leg.Reference);
        if (!dummy)
            continue;
        // The collider hangs on the leg, so it moves along when the leg folds. Its position is set
        // in world space after that, which puts it on the wheel wherever the leg's own origin
        // lies.
        SceneObject& pivot = SceneObject::Create("Collider", part ? part : &root);
        pivot.SetPosition(dummy->Position());
        auto& collider = pivot.Add<WheelCollider>();
        collider.radius = radius;
        collider.suspensionDistance = SuspensionDistance;
        auto& wheel = pivot.Add<AirplaneWheel>();
        wheel.wheelObject = dummy;
        wheel.controlSurface = fold;
        // The list keeps the order of the legs table: front, left rear, right rear.
        wheels.emplace_back(wheel);
    }
}

Engine::Task<> Airplane::SetupEngine() {
    SceneObject* part = Utils::FindRecursive(Object(), "engine");
    SceneObject& mount = part ? *part : Object();
    if (part)
        part->SetLocalRotation({});
    // The mount can be destroyed while the sound loads. A plain reference wouldn't show that, so
    // this one is tested before the mount is used again.
    const Engine::Ref<SceneObject> mountRef = mount;
    auto clip = co_await Engine::Asset<Engine::AudioClip>::Load(EngineSoundAddress);
    if (!mountRef)
        co_return;

    Engine::AudioSource& sound =
        VehicleManager::CreateAudioSource(mount, EngineSoundMinDistance, EngineSoundMaxDistance);
    sound.SetClip(clip.Share());
    // It plays from the start, but unheard, as the source was created with volume 0.
    sound.Play();
    auto& engine = mount.Add<AirplaneEngine>();
    engine.fullThrottleSound = sound;
    // A name that the model lacks is skipped, and the engine then turns fewer propellers.
    for (const char* name : {"propdom", "propdum"}) {
        if (SceneObject* propeller = Utils::FindRecursive(Object(), name))
            engine.propellers.emplace_back(propeller->Add<AirplanePropeller>());
    }
    // Takes up a state that was set while the sound was loading, when SetEngineState had no engine
    // to pass it to.
    engine.engineOff = !m_EngineState;
    engines.emplace_back(engine);
}

void Airplane::SetupControlSurfaces() {
    // Surfaces are added in the order of the table, which puts the right aileron ahead of the
    // left. Missing ones are left out.
    for (const SurfacePart& kind : Surfaces) {
        if (SceneObject* part = Utils::FindRecursive(Object(), kind.Name)) {
            SceneObject* reference = kind.Reference ? Utils::FindRecursive(Object(), kind.Reference) : nullptr;
            controlSurfaces.emplace_back(AddSurface(*part, kind, reference));
        }
    }
}

} // namespace Drovik::Vehicles
