/*
 * Builds a boat on top of the powered ship controller from two sources: the server's handling and
 * the tuning found by the object's name. Creation adds the HullMass that handlings write to; Start
 * then adds sound and buoyancy, lets SetupModel turn each propulsion entry into one engine and one
 * rudder, and writes the tuning's mass over the handling's. The order in Start matters, since
 * SetupModel uses the audio source and the buoyancy made before it. Engine state is kept in the
 * boat as well as in the engines, because it can be set before they exist.
 */
#include "game/vehicles/controllers/Boat.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "game/physics/Buoyancy.h"
#include "game/players/LocalPlayer.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/controllers/BoatModels.h"

namespace Drovik::Vehicles {
namespace {

using namespace Velmont::Keelwater;
using Engine::SceneObject;

constexpr float SoundMinDistance = 2, SoundMaxDistance = 100; ///< metres
constexpr std::string_view EngineSoundAddress = "Assets/Sounds/Vehicle/15/Engine.wav";
constexpr float EngineMinRpm = 500, EngineMaxRpm = 3000;
constexpr float ImpactThreshold = 0.25f; ///< m/s
constexpr int Divisions = 3;
constexpr float Drag = 0.05f;
constexpr float HeaviestBoat = 1e6f;  ///< kg; a handling beyond is broken
constexpr float FarthestCenter = 100; ///< metres from the hull's origin

// Descends one direct child per segment, so "Frames/boat_hi" takes two steps. Once a segment is
// missing, found stays null through the remaining ones and null is returned.
SceneObject* FindPath(SceneObject& root, std::string_view path) {
    SceneObject* found = &root;
    for (const auto part : Text::Split(path, '/')) {
        if (found)
            found = found->FindChild(part);
    }
    return found;
}

} // namespace

void Boat::OnCreate() {
    PoweredShipController::OnCreate();
    Object().Add<HullMass>();
}

// The cast gives null for a driver who isn't the local player, so the answer is false for him; a
// boat with no driver at all counts as local.
bool Boat::IsHelmLocal() const {
    // Another client's driver steers it through its records; the local controls mustn't undo that each frame.
    return !Driver() || dynamic_cast<const Players::LocalPlayer*>(Driver());
}

void Boat::SetEngineState(bool on) {
    // Before Start there are no engines to loop over; the stored flag is what SetupModel later
    // gives each new one.
    m_EngineState = on;
    for (ShipEngine& engine : Engines)
        engine.IsOn = on;
}

bool Boat::AcceptsHandling(const CommonVehicleHandling& handling) const {
    // Both limits are inclusive: exactly 1e6 kg or 100 metres passes, while zero, negative,
    // infinite or NaN masses are refused.
    const bool sound = std::isfinite(handling.Mass) && handling.Mass > 0 && handling.Mass <= HeaviestBoat &&
                       Math::IsFinite(handling.CenterOfMass) && Math::Length(handling.CenterOfMass) <= FarthestCenter;
    if (!sound)
        Log::Warning("The handling of the boat {} is refused: its mass or centre of mass is out of bounds", ID);
    return sound;
}

void Boat::OnHandlingsUpdate() {
    if (auto* mass = Object().Get<HullMass>()) {
        mass->BaseMass = Handling().Mass;
        // The offset is measured from the point (0, 1, 1): a handling centre of (0, 1.5, 1) gives
        // (0, 0.5, 0).
        mass->CenterOfMassOffset = Handling().CenterOfMass - Vector3(0, 1, 1);
    }
}

void Boat::Start() {
    PoweredShipController::Start();
    // Must precede SetupModel, which hands this one source to each engine it makes.
    m_EngineSource = VehicleManager::CreateAudioSource(Object(), SoundMinDistance, SoundMaxDistance);
    LoadEngineSound();
    Object().Add<Engine::AudioLowPassFilter>();
    StabilizeRoll = false;
    StabilizePitch = true;

    SceneObject* frames = Object().Children().empty() ? nullptr : Object().Children().front();
    m_Hull = frames && !frames->Children().empty() ? frames->Children().front() : nullptr;
    // Added ahead of SetupModel, which looks the component up and would otherwise skip the
    // tuning's depth and displacement.
    auto& buoyancy = Object().Add<Drovik::Buoyancy>();
    SetBuoyancy(buoyancy);
    Object().Add<BoatStabilization>();

    SetupModel();
    PoweredShipController::Start();
    auto& mass = *Object().Get<HullMass>();
    const BoatModels::Tuning& tuning = BoatModels::Find(Object().Name());
    // Replaces the mass that came from the handling. Of the offset, x stays the handling's, z is
    // always the tuning's, and y is the tuning's unless that is NaN: "dinghy" sets -0.1 for both,
    // "reefer" keeps y and sets z to 0.
    mass.BaseMass = tuning.BaseMass;
    if (!std::isnan(tuning.OffsetY))
        mass.CenterOfMassOffset.y = tuning.OffsetY;
    mass.CenterOfMassOffset.z = tuning.OffsetZ;
    // Comes after the mass and offset are written, so that it works from the final values.
    mass.UpdateCoM();

    buoyancy.Mode = Drovik::Buoyancy::BuoyancyMode::Boat;
    buoyancy.ImpactThreshold = ImpactThreshold;
    buoyancy.Divisions = Divisions;
    buoyancy.GeneratePoints();
    Rigidbody().SetDrag(Drag);
    Rigidbody().SetInterpolated(true);
}

// Appends to Engines and Rudders without clearing them, so it is meant to run once. A model with
// no tuning of its own has no propulsion entries and skips the loop, but still gets the default
// stabilization, buoyancy and angular drag.
void Boat::SetupModel() {
    const BoatModels::Tuning& tuning = BoatModels::Find(Object().Name());
    for (const BoatModels::Propulsion& propulsion : tuning.Engines) {
        SceneObject* rudderPart = propulsion.Rudder ? FindPath(Object(), propulsion.Rudder) : nullptr;
        // An entry without a rudder path, as for "reefer", gets a new empty part to swing, below
        // the boat itself if the usual parent is missing.
        if (!propulsion.Rudder) {
            SceneObject* parent = FindPath(Object(), BoatModels::MadeRudderParent);
            rudderPart = &SceneObject::Create("Rudder", parent ? parent : &Object());
        }
        ShipEngine& engine = Engines.emplace_back();
        engine.IsOn = m_EngineState;
        engine.MinRPM = EngineMinRpm;
        engine.MaxRPM = EngineMaxRpm;
        engine.MaxThrust = tuning.MaxThrust;
        engine.MaxSpeed = tuning.MaxSpeed;
        engine.ThrustPositionLocal = propulsion.ThrustPoint;
        // The thrust may turn with a different part than the one the rudder swings: the second
        // "jetmax" engine follows "Frames/rudder" while its rudder is "Frames/rudder2".
        engine.RudderTransform = propulsion.Turner ? FindPath(Object(), propulsion.Turner) : rudderPart;
        if (SceneObject* propeller = propulsion.Propeller ? FindPath(Object(), propulsion.Propeller) : nullptr)
            engine.PropellersTransform.emplace_back(propeller);
        engine.RunningSource = m_EngineSource;

        Rudder& rudder = Rudders.emplace_back();
        rudder.RudderTransform = rudderPart;
        rudder.MaxAngle = tuning.RudderMaxAngle;
        rudder.RotationSpeed = tuning.RudderSpeed;
        // Looked up as a direct child of the rudder's part, so the name in the table is a plain
        // name and not a path from the boat.
        if (SceneObject* still =
                rudderPart && propulsion.StaticProp ? rudderPart->FindChild(propulsion.StaticProp) : nullptr)
            still->SetActive(false);
    }
    RollStabilizationMaxTorque = tuning.RollTorque;
    PitchStabilizationMaxTorque = tuning.PitchTorque;
    MaxStabilizationTorqueAngle = tuning.StabilizationAngle;
    if (auto* buoyancy = Object().Get<Drovik::Buoyancy>()) {
        buoyancy->DepthOffset = tuning.DepthOffset;
        buoyancy->Displacement = tuning.Displacement;
        buoyancy->ImpactDisplacement = tuning.ImpactDisplacement;
        buoyancy->DisplacementIncline = tuning.DisplacementIncline;
    }
    Rigidbody().SetAngularDrag(tuning.AngularDrag);
}

Engine::Task<> Boat::LoadEngineSound() {
    auto clip = co_await Engine::Asset<Engine::AudioClip>::Load(EngineSoundAddress);
    // Loading may finish after the engines were given the source, so the clip goes onto the shared
    // source and reaches them all at once.
    if (m_EngineSource)
        m_EngineSource->SetClip(clip.Share());
}

} // namespace Drovik::Vehicles
