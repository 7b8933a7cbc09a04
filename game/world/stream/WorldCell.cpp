/*
 * Builds the flat square of ocean, as wide as a cell, that the stream files in cells of open sea.
 */
#include "game/world/stream/WorldCell.h"

#include "game/world/water/WaterPlane.h"

namespace Drovik {

std::shared_ptr<WorldItem> WorldCell::CreateWaterPlane() const {
    constexpr int OceanFlags = 1;
    const auto corner = [this](float x, float z) {
        // With ID.x = 21, the centre is at 3150 m and the corners are at 3075 and 3225 m.
        return Drovik::WaterPlane::Point{.Position = Vector3(ID) * Size + Vector3(x, 0, z) * (Size / 2),
                                         .WavesHeight = Drovik::WaterPlane::OceanWavesHeight};
    };
    return std::make_shared<Drovik::WaterPlane>(OceanFlags,
                                                std::array{corner(1, 1), corner(-1, 1), corner(1, -1), corner(-1, -1)});
}

} // namespace Drovik
