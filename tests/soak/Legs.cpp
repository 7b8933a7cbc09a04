#include "Legs.h"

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
                pilot.Hold(Button::Jump, second % 5 == 4);
                pilot.Hold(Button::Talk, second % 6 < 3); // to the bots and the other player about
            },
            [](Pilot& pilot) {
                pilot.Hold(Button::Sprint, false);
                pilot.Hold(Button::Jump, false);
                pilot.Hold(Button::Talk, false);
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
                pilot.Hold(Button::Fire, second % 2 == 1);
                pilot.Steer(0, second % 3 == 0 ? 1.f : 0.f);
            },
            [](Pilot& pilot) {
                pilot.Hold(Button::Fire, false);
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
                pilot.Bring(model);
            },
            [](Pilot& pilot, int second) {
                constexpr int Shown = 2;  ///< the second by which the client has been shown the vehicle and loaded it
                constexpr int Seated = 3; ///< and by which the player sits in it
                if (second == Shown)
                    pilot.SitIn();
                pilot.Hold(Button::Gas, second >= Seated);
                pilot.Steer(second % 6 < 3 ? 0.3f : -0.3f, 0);
            },
            [](Pilot& pilot) {
                pilot.Hold(Button::Gas, false);
                pilot.Steer(0, 0);
                pilot.LeaveVehicle();
            }};
}

} // namespace

bool IsDriven(int32_t model) {
    return model != Sandbox::VehicleIds::Tram && Sandbox::VehicleModels::KindOf(model).value_or(
                                                     Sandbox::VehicleKind::Trailer) != Sandbox::VehicleKind::Trailer;
}

const std::vector<Leg>& Legs() {
    static const std::vector<Leg> legs = [] {
        std::vector<Leg> drives, all;
        for (const Sandbox::VehicleModel& model : Sandbox::VehicleModels::All)
            if (IsDriven(model.Id))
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

Moment MomentOf(size_t offset, int second) {
    const std::vector<Leg>& legs = Legs();
    const int warmUpLeg = WarmUpSeconds / static_cast<int>(legs.size());
    const bool warming = second < warmUpLeg * static_cast<int>(legs.size());
    const int length = warming ? warmUpLeg : LegSeconds;
    const int played = warming ? second : second - warmUpLeg * static_cast<int>(legs.size());
    return {legs[(static_cast<size_t>(played / length) + offset) % legs.size()], played % length};
}

} // namespace Drovik::Soak
