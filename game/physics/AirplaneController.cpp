/*
 * Runs an aeroplane from its pilot's input to the forces on its body. StartController, called once
 * the parts exist, finds the rigidbody and sets up wheels, surfaces and aerodynamics; without a
 * body the flight step is skipped. Input is read each frame and used in the physics step. An
 * aeroplane flown by another client gets no engine or aerodynamic forces here, yet its surfaces
 * and wheels still move.
 */
#include "game/physics/AirplaneController.h"

#include "game/core/LayerManager.h"

namespace Drovik::Kestova {

void AirplaneRigidbodyController::FixedUpdate() {
    BaseVehicle::FixedUpdate();
    // ApplyPhysics uses the body without checking it, so this test has to stay in front.
    if (rBody)
        ApplyPhysics();
}

void AirplaneRigidbodyController::StartController() {
    rBody = Object().Get<Engine::Rigidbody>();
    aSource = Object().Get<Engine::AudioSource>();
}

void AirplaneController::OnCreate() {
    AirplaneRigidbodyController::OnCreate();
    // A component that the object already carries keeps its settings; otherwise one with defaults
    // is added.
    aerodynamics = Object().GetOrAdd<AirplaneAerodynamics>();
}

void AirplaneController::StartController() {
    AirplaneRigidbodyController::StartController();
    if (rBody) {
        // With `isPounds`, a weight of 700 becomes about 317.5 kg.
        rBody->SetMass(isPounds ? weight * poundsToKg : weight);
        if (centerOfGravity)
            rBody->SetCenterOfMass(centerOfGravity->LocalPosition());
    }
    for (const auto& wheel : wheels) {
        if (wheel)
            wheel->InitWheel();
    }
    // Runs in list order, which decides whether the right aileron is in the table before the left
    // one looks for it.
    for (const auto& surface : controlSurfaces) {
        if (surface)
            surface->Initialize(*this);
    }
    // `input` is a member, so the pointer that the aerodynamics keep stays good as long as this
    // controller lives.
    if (aerodynamics && rBody)
        aerodynamics->InitAero(*rBody, input);
}

void AirplaneController::Update() {
    AirplaneRigidbodyController::Update();
    const bool piloted = Vehicles::FlightControls::IsLocalPilot(*this);
    // The exchange makes this happen once, on the frame in which the pilot leaves.
    if (std::exchange(m_WasPiloted, piloted) && !piloted)
        input.pitch = input.roll = input.yaw = 0; // the stick is let go of at the door
    input.Update(piloted, Vehicles::FlightControls::Read(*this));
    if (input.wheelsToggle)
        ToggleWheels();
}

void AirplaneController::ToggleWheels() {
    // The gear moves only with nothing below it within its reach.
    const Engine::QueryFilter filter{.Layers = ~Engine::MaskOf(LayerManager::IgnoreRaycast),
                                     .Triggers = Engine::Triggers::Ignore};
    // Half the extent along z plus a metre: 10 m gives a ray of 6 m.
    const float reach = Bounds.Size().z / 2 + 1;
    const auto hits = Engine::Physics::RaycastAll(Object().Position(), -Object().Up(), reach, filter);
    // The ray meets the aeroplane's own colliders too, hence the full list of hits instead of the
    // nearest. No hits count as clear, while a hit without a collider blocks. Standing on the
    // ground therefore keeps the gear as it is.
    const bool clear = std::ranges::all_of(hits, [this](const Engine::RaycastHit& hit) {
        return hit.Collider && hit.Collider->Object().IsBelow(Object());
    });
    if (clear)
        isWheelsOpen = !isWheelsOpen;
}

void AirplaneController::ApplyPhysics() {
    // Another player's client flies the aeroplane that he pilots; ours only follows his records, which its own engines,
    // drag and weight would hold back.
    const bool followed = Driver() && !Vehicles::FlightControls::IsLocalPilot(*this);
    // Acts on a change alone. When the aeroplane is ours again gravity returns, and the
    // aerodynamics set the drag anew in the same step.
    if (followed != m_Followed) {
        m_Followed = followed;
        rBody->SetUseGravity(!followed);
        rBody->SetDrag(0);
        rBody->SetAngularDrag(0);
    }
    if (!followed) {
        ApplyEngines();
        ApplyAerodynamics();
    }
    UpdateControlSurfaces();
    UpdateWheels();
}

void AirplaneController::ApplyEngines() {
    // Taken and cleared before the loop, so that the engines all see the same press and the next
    // step does not see it again.
    const bool cutoff = std::exchange(input.engineCutoff, false);
    for (const auto& engine : engines) {
        if (!engine)
            continue;
        rBody->AddForce(engine->CalculateForce(input.stickyThrottle, input.throttle));
        // Follows the force, so a cutoff cannot affect the thrust before the next step.
        engine->CheckCutoffSwitch(cutoff);
    }
}

void AirplaneController::ApplyAerodynamics() {
    if (aerodynamics)
        aerodynamics->UpdateAero();
}

void AirplaneController::UpdateControlSurfaces() {
    for (const auto& surface : controlSurfaces) {
        if (surface)
            surface->UpdateInput(input);
    }
}

void AirplaneController::UpdateWheels() {
    for (const auto& wheel : wheels) {
        // Called after the surfaces, whose update has just reset the goals of gear legs to 0.
        if (wheel)
            wheel->UpdateWheel(input, isWheelsOpen);
    }
}

} // namespace Drovik::Kestova
