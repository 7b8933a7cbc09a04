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
};

constexpr Handling Handlings[]{
    {"saloon", 1500, 0.6f, 0.47f, 5, 160, 45, 'F', 2.4f, 35, 1.0f, 0.22f, -0.07f},
    {"coupe", 1300, 0.7f, 0.45f, 6, 190, 110, 'R', 3.0f, 32, 1.3f, 0.18f, -0.04f},
    {"truck", 5500, 0.5f, 0.45f, 6, 110, 60, 'R', 3.0f, 38, 1.4f, 0.3f, -0.06f},
    {"trailer", 2500, 0.5f, 0.5f, 2, 110, 20, 'R', 1.0f, 30, 1.4f, 0.3f, -0.06f},
};

Json RowOf(const Handling& h) {
    constexpr int Columns = 36;
    Json row;
    for (int column = 1; column <= Columns; ++column)
        row[fmt::format("Data{}", column)] = "0";
    const auto set = [&](int column, auto value) { row[fmt::format("Data{}", column)] = fmt::format("{}", value); };
    set(1, h.Name);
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
    set(27, 0.5f);
    return row;
}

} // namespace

void AddHandlings(ResourceTree& tree) {
    Json& file = tree.Table("Assets/Data/Handlings.json");
    for (const Handling& handling : Handlings)
        file["vehicleData"].push_back(RowOf(handling));
    for (const char* kind : {"boatData", "bikeData", "flyingData", "animData"})
        file[kind] = Json::array();

    tree.Table("Assets/Configs/Surfaces/Road.asset") = {{"Grip", 1}, {"Drag", 0.002}};
    tree.Table("Assets/Configs/Surfaces/Grass.asset") = {
        {"Grip", 0.7}, {"Drag", 0.15}, {"SurfaceType", 1}, {"ParticlesMode", 1}};
}

} // namespace Drovik::Sandbox
