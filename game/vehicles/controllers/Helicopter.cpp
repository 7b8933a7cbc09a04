/*
 * Prepares a helicopter for the flight physics it derives from. Creation makes the lift point,
 * handlings set the mass and everything scaled by it, and Start searches the model for rotors and
 * skids before starting the base physics. Handlings may arrive before or after Start, and the lift
 * is recomputed here just in the latter case.
 */
#include "game/vehicles/controllers/Helicopter.h"

#include "engine/physics/Colliders.h"
#include "game/core/LayerManager.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/controllers/FlightHandling.h"

namespace Drovik::Vehicles {
namespace {

using Engine::SceneObject;

constexpr std::string_view SoundAddress = "Assets/Sounds/Vehicle/98/Engine.wav";
constexpr float SoundMinDistance = 2, SoundMaxDistance = 100; ///< metres
constexpr float SkidRadius = 0.4f;
constexpr std::array SkidNames{"wheel_lf_dummy", "wheel_rf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"};
constexpr std::array BlurredRotorNames{"moving_rotor", "moving_rotor2"};

} // namespace

void Helicopter::OnCreate() {
    HelicopterPhysics::OnCreate();
    // Made on creation because OnHandlingsUpdate moves it without checking that it is there.
    liftApplyPoint = SceneObject::Create("COM", &Object());
}

bool Helicopter::AcceptsHandling(const CommonVehicleHandling& handling) const {
    // Leaves needsTopSpeed at false, so a record without a top speed is still accepted.
    return IsFlyableHandling(handling, ID);
}

void Helicopter::OnHandlingsUpdate() {
    Engine::Rigidbody& body = Rigidbody();
    body.SetMass(Handling().Mass);
    body.SetCenterOfMass(Handling().CenterOfMass);
    body.SetInterpolated(true);
    // Kept on the centre of mass, since a force through that point doesn't tip the body.
    liftApplyPoint->SetLocalPosition(Handling().CenterOfMass);
    // Thrust and stick strength grow with the mass, so that the response stays alike across
    // weights: 2000 kg gives a lift thrust of 3200 and multipliers of 200.
    const float mass = body.Mass();
    AdditionalLiftThrust = mass * 1.6f;
    pitchMultiplier = mass * 0.1f;
    rotationMultiplier = mass * 0.1f;
    // A heavier or lighter helicopter must still be able to hover.
    if (IsStarted())
        UpdateLift();
}

void Helicopter::Start() {
    auto& parts = Object().GetOrAdd<PartControllers>();
    // Emptied first, as the component may already exist on the object; the list then holds just
    // the two rotors pushed below.
    parts.propellers.clear();

    SceneObject *mainRotor = nullptr, *tailRotor = nullptr;
    // Parts that are inactive, or below an inactive parent, are ignored. The blurred rotors are
    // hidden because the static ones are spun instead, and if a rotor's name occurs twice, the
    // last one visited is used.
    Object().ForEachInTree([&](SceneObject& part) {
        if (!part.IsActiveInHierarchy())
            return;
        const std::string& name = part.Name();
        if (std::ranges::find(BlurredRotorNames, name) != BlurredRotorNames.end())
            part.SetActive(false);
        else if (name == "static_rotor")
            mainRotor = &part;
        else if (name == "static_rotor2")
            tailRotor = &part;
        else if (std::ranges::find(SkidNames, name) != SkidNames.end()) {
            // The spheres give the helicopter something to stand on; the names say wheel, but no
            // wheel physics is added.
            part.Add<Engine::SphereCollider>(SkidRadius);
            part.SetLayer(LayerManager::Vehicle);
        }
    });
    // The main rotor goes first and turns about the up axis, the tail rotor second about the right
    // axis.
    parts.propellers.push_back({mainRotor, Math::Up, 1000});
    parts.propellers.push_back({tailRotor, Math::Right, 1500});

    LoadSound();
    AutomaticStablizingAngle = 50;
    acceleratingTime = 1;
    Rigidbody().SetAngularDrag(1);
    Rigidbody().SetDrag(0.1f);
    // Runs last, so that the base starts with the rotors, drag and stabilizing angle already in
    // place.
    HelicopterPhysics::Start();
}

Engine::Task<> Helicopter::LoadSound() {
    auto clip = Engine::Asset<Engine::AudioClip>::Load(SoundAddress);
    // If the clip fails to load, no audio source is made and Sound is left as it was.
    if (!co_await clip)
        co_return;
    Engine::AudioSource& source = VehicleManager::CreateAudioSource(Object(), SoundMinDistance, SoundMaxDistance);
    source.SetClip(clip.Share());
    source.Play();
    Sound = source;
}

} // namespace Drovik::Vehicles
