#include "game/physics/CollisionMatrix.h"

#include "engine/physics/Physics.h"
#include "game/core/LayerManager.h"

namespace Drovik {
namespace {

using namespace LayerManager;
using Engine::MaskOf;

constexpr Engine::LayerMask Solid = MaskOf(Default, TransparentFX, IgnoreRaycast, Ped, Vehicle);

struct Rule {
    Engine::LayerMask Layers;
    Engine::LayerMask Meet;
};

/// Each holds both ways. Pairs that aren't named never meet.
constexpr std::array Rules{
    Rule{Solid, Solid},
    Rule{MaskOf(Water), MaskOf(Ped, Vehicle)},
    // A vehicle's detailed shape is for those who stand on it; the world meets its plain one.
    Rule{MaskOf(VehicleMesh), MaskOf(Ped)},
    // Not a character's capsule, which would take a blow before the bone that it is aimed at.
    Rule{MaskOf(HitBox), MaskOf(HitBox, Default, Vehicle, VehicleMesh)},
};

bool Meet(int a, int b) {
    return std::ranges::any_of(Rules,
                               [&](const Rule& rule) { return rule.Layers & MaskOf(a) && rule.Meet & MaskOf(b); });
}

} // namespace

void ApplyCollisionMatrix() {
    for (int a = 0; a < Engine::LayerCount; ++a) {
        for (int b = 0; b <= a; ++b)
            Engine::Physics::SetLayersCollide(a, b, Meet(a, b) || Meet(b, a));
    }
}

} // namespace Drovik
