/*
 * Fills a table of handling records from a JSON file and looks them up by name. Load walks the
 * rows, has ReadRow turn the text of the numbered columns into fields, and stores each record
 * under the name in column 1. Find reads the same table, so it knows a name only once Load has
 * reached its row. Text that doesn't parse as the number it should be throws, naming the column
 * and the handling.
 */
#include "game/vehicles/handling/Handlings.h"

#include "engine/assets/JsonAsset.h"
#include "engine/base/Text.h"
#include "engine/scene/SceneLocal.h"
#include "game/services/MainThreadLoadBalance.h"

namespace Drovik::Handlings {
namespace {

using Handling = CommonVehicleHandling;

Engine::SceneLocal<StringMap<Handling>> s_CommonData;

/// Every value of a row is a string, under the key "Data" and its column's number.
std::string Column(const Json& row, int column) {
    return Read<std::string>(row, fmt::format("Data{}", column));
}

template <class T>
T Number(const Json& row, int column) {
    const std::string text = Column(row, column);
    const std::optional<T> value = ParseNumber<T>(Text::Trim(text));
    if (!value)
        throw Error("Column {} of the handling {} is no number: \"{}\"", column, Column(row, 1), text);
    return *value;
}

uint32_t Hexadecimal(const Json& row, int column) {
    const std::string text(Text::Trim(Column(row, column)));
    uint32_t value = 0;
    // The whole text must be used up: a std::string ends in a zero, so *end is nonzero as soon as
    // a character is left over. "1F" gives 31, while "0x1F" stops at the x and throws.
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        *end || error != std::errc{})
        throw Error("Column {} of the handling {} is not hexadecimal: \"{}\"", column, Column(row, 1), text);
    return value;
}

// Column 13 is listed twice, since one number fills both speeds.
constexpr std::pair<int, float Handling::*> FloatColumns[]{
    {2, &Handling::Mass},
    {3, &Handling::TurnMass},
    {4, &Handling::DragMultiplier},
    {9, &Handling::TractionMultiplier},
    {10, &Handling::TractionLoss},
    {11, &Handling::TractionBias},
    {13, &Handling::MaxGearVelocity},
    {13, &Handling::MaxSpeedForward},
    {14, &Handling::EngineAcceleration},
    {15, &Handling::EngineInertia},
    {18, &Handling::BrakeDeceleration},
    {19, &Handling::BrakeBias},
    {21, &Handling::SteeringLock},
    {22, &Handling::SuspensionForceLevel},
    {23, &Handling::SuspensionDampingLevel},
    {25, &Handling::SuspensionUpperLimit},
    {26, &Handling::SuspensionLowerLimit},
    {27, &Handling::SuspensionBiasBetweenFrontAndRear},
};

Handling ReadRow(const Json& row) {
    Handling handling;
    for (const auto& [column, field] : FloatColumns)
        handling.*field = Number<float>(row, column);
    // Column 7 goes to y and column 6 to z, not in the order of their numbers.
    handling.CenterOfMass = {Number<float>(row, 5), Number<float>(row, 7), Number<float>(row, 6)};
    handling.PercentSubmerged = Number<uint8_t>(row, 8);
    handling.NumberOfGears = Number<int>(row, 12);
    // An empty text yields a zero character here, which GetDriveType maps to FWD.
    handling.DriveType = GetDriveType(Column(row, 16)[0]);
    handling.ABS = Column(row, 20) == "1";
    handling.HandlingFlags = HandlingFlags{Hexadecimal(row, 32)};
    // Needs the drive type set above: a column value of 25 becomes 5 with AWD and 10 otherwise.
    handling.EngineAcceleration *= handling.DriveType == DriveType::AWD ? 0.2f : 0.4f;
    return handling;
}

} // namespace

Engine::Task<> Load() {
    const auto file = co_await Engine::Asset<Engine::JsonAsset>::Load("Assets/Data/Handlings.json");
    for (const Json& row : ArrayMember(file->Root, "vehicleData")) {
        co_await MainThreadLoadBalance::Update();
        // emplace keeps the record that is already there and reports the clash, which ends the
        // load.
        if (!s_CommonData->emplace(Column(row, 1), ReadRow(row)).second)
            throw Error("There are two handlings named {}", Column(row, 1));
    }
}

const CommonVehicleHandling* Find(std::string_view name) {
    const auto found = s_CommonData->find(name);
    // Points into the table itself, not to a copy.
    return found == s_CommonData->end() ? nullptr : &found->second;
}

} // namespace Drovik::Handlings
