#include "engine/math/Vector.h"
#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {
namespace {

struct Handling {
    const char* Name;
    float Mass, Traction, TractionBias;
    int Gears;
    float TopSpeed, Acceleration;
    char Drive;
    float Braking, SteeringLock, Stiffness, UpperLimit, LowerLimit;
    float Damping = 0; ///< of the springs, against their force: only a bicycle's use it
};

constexpr Handling Handlings[]{
    {"saloon", 1500, 0.6f, 0.47f, 5, 160, 45, 'F', 2.4f, 35, 1.0f, 0.22f, -0.07f},
    {"coupe", 1300, 0.7f, 0.45f, 6, 190, 110, 'R', 3.0f, 32, 1.3f, 0.18f, -0.04f},
    {"truck", 5500, 0.5f, 0.45f, 6, 110, 60, 'R', 3.0f, 38, 1.4f, 0.3f, -0.06f},
    {"trailer", 2500, 0.5f, 0.5f, 2, 110, 20, 'R', 1.0f, 30, 1.4f, 0.3f, -0.06f},
    {"tram", 9000, 0.5f, 0.5f, 1, 60, 10, 'R', 1.0f, 0, 1.4f, 0.2f, -0.05f},
    {"bmx", 100, 1.6f, 0.48f, 1, 55, 25, 'R', 1.2f, 35, 1.0f, 0.1f, -0.1f, 0.15f},
    {"motorbike", 250, 1.4f, 0.5f, 5, 170, 40, 'R', 1.6f, 35, 1.2f, 0.12f, -0.1f},
    {"quad", 400, 1.0f, 0.5f, 5, 110, 30, '4', 1.4f, 35, 1.4f, 0.15f, -0.1f},
};

/// What the handling of a boat or an aircraft gives it: its mass and centre of mass, and how much of a boat is under
/// water. A boat's centre of mass is 1 m up and forwards of where it is meant to be; an aircraft's is where it is.
/// The top speed is in km/h, as a car's; an aeroplane's lift and engine grow with its mass.
struct BodyHandling {
    const char* Name;
    float Mass, TurnMass, DragMultiplier;
    Vector3 CenterOfMass;
    int PercentSubmerged;
    float TopSpeed, SteeringLock;
};

const BodyHandling BodyHandlings[]{
    {"dinghy", 2250, 4000, 2.5f, {0, 1, 1}, 60, 125, 20},       {"jetmax", 2500, 6500, 0.9f, {0, 0.6f, 1}, 75, 150, 25},
    {"reefer", 3500, 18000, 2.0f, {0, 0.5f, 1}, 85, 70, 15},    {"helicopter", 1800, 3500, 0.1f, {0, 0, 0}, 0, 160, 0},
    {"aeroplane", 2500, 5000, 0.25f, {0, 0, 1.62f}, 0, 200, 0},
};

/// A row of the given name with every column 0, and a setter of its columns.
auto EmptyRow(Json& row, const char* name) {
    constexpr int Columns = 36;
    for (int column = 1; column <= Columns; ++column)
        row[fmt::format("Data{}", column)] = "0";
    const auto set = [&row](int column, auto value) { row[fmt::format("Data{}", column)] = fmt::format("{}", value); };
    set(1, name);
    return set;
}

Json RowOf(const BodyHandling& h) {
    Json row;
    const auto set = EmptyRow(row, h.Name);
    set(2, h.Mass);
    set(3, h.TurnMass);
    set(4, h.DragMultiplier);
    set(5, h.CenterOfMass.x);
    set(6, h.CenterOfMass.z);
    set(7, h.CenterOfMass.y);
    set(8, h.PercentSubmerged);
    set(12, 1);
    set(13, h.TopSpeed);
    set(16, 'R');
    set(21, h.SteeringLock);
    return row;
}

Json RowOf(const Handling& h) {
    Json row;
    const auto set = EmptyRow(row, h.Name);
    set(2, h.Mass);
    set(9, h.Traction);
    set(11, h.TractionBias);
    set(12, h.Gears);
    set(13, h.TopSpeed);
    set(14, h.Acceleration);
    set(16, h.Drive);
    set(18, h.Braking);
    set(19, 0.55f);
    set(21, h.SteeringLock);
    set(22, h.Stiffness);
    set(25, h.UpperLimit);
    set(26, h.LowerLimit);
    set(23, h.Damping);
    set(27, 0.5f);
    return row;
}

} // namespace

void AddHandlings(ResourceTree& tree) {
    Json& file = tree.Table("Assets/Data/Handlings.json");
    for (const Handling& handling : Handlings)
        file["vehicleData"].push_back(RowOf(handling));
    for (const BodyHandling& handling : BodyHandlings)
        file["vehicleData"].push_back(RowOf(handling));
    for (const char* kind : {"boatData", "bikeData", "flyingData", "animData"})
        file[kind] = Json::array();
}

} // namespace Drovik::Sandbox
