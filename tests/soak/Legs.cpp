#include "tests/soak/Legs.h"

#include "sandbox/server/VehicleModels.h"

namespace Drovik::Soak {

namespace {

// Places on the wire, where the server's "/car" puts each kind.
const Vector3 Square(0, 0, 11), Pier(0, -630, 2.5f), ByTheHelipad(790, 60, 11), ByTheRunway(840, -300, 11);
const Vector3 OpenSea(40, -700, 1);

/// A pistol, with enough rounds for a leg.
constexpr std::string_view ArmUp = "/gun 24 200";

Vector3 StandFor(int32_t model) {
    switch (Sandbox::VehicleModels::KindOf(model).value_or(Sandbox::VehicleKind::Car)) {
    case Sandbox::VehicleKind::Boat: return Pier;
    case Sandbox::VehicleKind::Helicopter: return ByTheHelipad;
    case Sandbox::VehicleKind::Aeroplane: return ByTheRunway;
    default: return Square;
    }
}

/// Turns a little each second, one way and then the other, so that a player keeps near where it began.
void Wander(Pilot& pilot, int second) {
    constexpr float Turn = 40;
    pilot.Look(second % 6 < 3 ? Turn : -Turn, 0);
}

Leg Walk() {
    return {"walk",
            [](Pilot& pilot) {
                pilot.Teleport(Square);
                pilot.Steer(0, 1);
            },
            [](Pilot& pilot, int second) {
                Wander(pilot, second);
                pilot.Hold(Button::Sprint, second % 4 < 2);
                if (second % 5 == 4)
                    pilot.Tap(Button::Jump);
            },
            [](Pilot& pilot) {
                pilot.Hold(Button::Sprint, false);
                pilot.Steer(0, 0);
            }};
}

/// Among the bots on the square, who punch back at whoever shoots them.
Leg Fight() {
    return {"fight",
            [](Pilot& pilot) {
                pilot.Teleport(Square);
                pilot.Say(ArmUp);
                pilot.Hold(Button::Aim, true);
            },
            [](Pilot& pilot, int second) {
                pilot.Look(second % 2 ? 60.f : -30.f, 0);
                pilot.Tap(Button::Fire);
                pilot.Steer(0, second % 3 == 0 ? 1.f : 0.f);
            },
            [](Pilot& pilot) {
                pilot.Hold(Button::Aim, false);
                pilot.Steer(0, 0);
            }};
}

Leg Swim() {
    return {"swim", [](Pilot& pilot) { pilot.Teleport(OpenSea); },
            [](Pilot& pilot, int second) {
                Wander(pilot, second);
                pilot.Steer(0, second < 2 ? 0.f : 1.f); // after it has fallen into the water
            },
            [](Pilot& pilot) { pilot.Steer(0, 0); }};
}

Leg Drive(int32_t model) {
    return {fmt::format("drive {}", model),
            [model](Pilot& pilot) {
                pilot.Teleport(StandFor(model));
                pilot.Board(model);
            },
            [](Pilot& pilot, int second) {
                constexpr int Settle = 2; ///< seconds for the vehicle to stream in and the player to get in
                pilot.Hold(Button::Gas, second >= Settle);
                pilot.Steer(second % 6 < 3 ? 0.3f : -0.3f, 0);
            },
            [](Pilot& pilot) {
                pilot.Hold(Button::Gas, false);
                pilot.Steer(0, 0);
                pilot.LeaveVehicle();
            }};
}

} // namespace

const std::vector<Leg>& Legs() {
    static const std::vector<Leg> legs = [] {
        std::vector<Leg> drives, all;
        for (const Sandbox::VehicleModel& model : Sandbox::VehicleModels::All)
            if (model.Kind != Sandbox::VehicleKind::Trailer) // it has no driver
                drives.push_back(Drive(model.Id));
        const Leg onFoot[]{Walk(), Fight(), Swim()};
        const size_t between = drives.size() / std::size(onFoot) + 1;
        for (size_t index = 0; index < drives.size(); ++index) {
            if (index % between == 0)
                all.push_back(onFoot[index / between]);
            all.push_back(drives[index]);
        }
        return all;
    }();
    return legs;
}

} // namespace Drovik::Soak
