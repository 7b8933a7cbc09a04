#pragma once

#include "sandbox/content/town/ObjectKinds.h"

#include <cstdint>

namespace Drovik::Sandbox::Town {

enum class BuildingStyle { House, Shop, Tower, Warehouse };

/// Its origin is on the ground in the middle of its front.
struct Building {
    const char* Name;
    BuildingStyle Style;
    int BaysWide, BaysDeep, Floors;
    uint32_t Wall, Roof, Accent; ///< 0xRRGGBB

    static constexpr float Bay = 3.5f, Storey = 3.2f;

    float Width() const { return Bay * static_cast<float>(BaysWide); }
    float Depth() const { return Bay * static_cast<float>(BaysDeep); }
    float Height() const { return Storey * static_cast<float>(Floors); }
    ObjectId Id() const;
};

std::span<const Building> Buildings();

} // namespace Drovik::Sandbox::Town
