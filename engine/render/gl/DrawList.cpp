#include "engine/render/gl/DrawList.h"

#include "engine/base/Numbers.h"

#include <bit>

namespace Drovik::Engine {
namespace {

/// Metres. Each further band of distances is as deep as all before it.
constexpr float NearestBand = 20;

/// Rises with a distance.
uint32_t Bits(float distance) {
    return std::bit_cast<uint32_t>(distance);
}

} // namespace

void DrawList::Clear() {
    m_Items.clear();
    m_Ranks.clear();
}

void DrawList::AddSolid(const DrawItem& item, float distance) {
    const uint64_t band = std::bit_width(TruncateTo<uint8_t>(distance / NearestBand));
    // If unlike items share this number, their instances are only split over more draw calls.
    const uint32_t kind = (item.Triangles->Id() * 0x9E3779B1u + item.Range.First) * 0x85EBCA6Bu + item.Lights;
    Add(item, band << 33 | uint64_t{item.Surface->Id()} << 1 | item.IsMirrored, uint64_t{kind} << 32 | Bits(distance));
}

void DrawList::AddBlended(const DrawItem& item, float distance) {
    Add(item, ~Bits(distance), 0);
}

void DrawList::Add(const DrawItem& item, uint64_t major, uint64_t minor) {
    const auto queue = static_cast<uint64_t>(std::clamp(item.Surface->RenderQueue / 10, 0, UINT16_MAX));
    m_Ranks.push_back({queue << 48 | major, minor, static_cast<uint32_t>(m_Items.size())});
    m_Items.push_back(item);
}

std::span<const DrawItem> DrawList::Sorted() {
    std::sort(m_Ranks.begin(), m_Ranks.end());
    m_Sorted.clear();
    for (const Rank& rank : m_Ranks)
        m_Sorted.push_back(m_Items[rank.Item]);
    return m_Sorted;
}

} // namespace Drovik::Engine
