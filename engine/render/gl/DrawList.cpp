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

/// 0 for the nearest band, rising with the distance.
uint64_t Band(float distance) {
    return std::bit_width(TruncateTo<uint8_t>(distance / NearestBand));
}

/// The same for items that can be instances of one draw call.
uint32_t Kind(const DrawItem& item) {
    // If unlike items share this number, their instances are only split over more draw calls.
    return (item.Triangles->Id() * 0x9E3779B1u + item.Range.First) * 0x85EBCA6Bu + item.Lights;
}

constexpr int BandShift = 33;
constexpr uint64_t FarthestBand = 0xff;

} // namespace

void DrawList::Clear() {
    m_Items.clear();
    m_Ranks.clear();
}

void DrawList::AddSolid(const DrawItem& item, float distance) {
    Add(item, Band(distance) << BandShift | uint64_t{item.Surface->Id()} << 1 | item.IsMirrored,
        uint64_t{Kind(item)} << 32 | Bits(distance));
}

void DrawList::AddBlended(const DrawItem& item, float distance) {
    Add(item, (FarthestBand - Band(distance)) << BandShift | uint64_t{item.Surface->Id()} << 1 | item.IsMirrored,
        uint64_t{Kind(item)} << 32 | ~Bits(distance), true);
}

void DrawList::Add(const DrawItem& item, uint64_t major, uint64_t minor, bool isBlended) {
    const auto queue = static_cast<uint64_t>(std::clamp(item.Surface->RenderQueue / 10, 0, UINT16_MAX));
    m_Ranks.push_back({queue << 48 | major, minor, static_cast<uint32_t>(m_Items.size()), isBlended});
    m_Items.push_back(item);
}

void DrawList::GatherBlended() {
    constexpr uint64_t QueueAndBand = ~uint64_t{0} << BandShift, Distance = 0xffffffff;
    for (size_t first = 0, end = 0; first < m_Ranks.size(); first = end) {
        const Rank like = m_Ranks[first];
        end = first + 1;
        while (like.IsBlended && end < m_Ranks.size() && m_Ranks[end].IsBlended && m_Ranks[end].Major == like.Major &&
               m_Ranks[end].Minor >> 32 == like.Minor >> 32)
            ++end;
        // The run moves to where its farthest item stands, and keeps together and in order, since the second sort
        // falls back on the place in the first.
        for (size_t i = first; i < end; ++i) {
            if (like.IsBlended)
                m_Ranks[i].Major = (like.Major & QueueAndBand) | (like.Minor & Distance);
            m_Ranks[i].Minor = i;
        }
    }
    std::sort(m_Ranks.begin(), m_Ranks.end());
}

std::span<const DrawItem> DrawList::Sorted() {
    std::sort(m_Ranks.begin(), m_Ranks.end());
    if (std::ranges::any_of(m_Ranks, &Rank::IsBlended))
        GatherBlended();
    m_Sorted.clear();
    for (const Rank& rank : m_Ranks)
        m_Sorted.push_back(m_Items[rank.Item]);
    return m_Sorted;
}

} // namespace Drovik::Engine
