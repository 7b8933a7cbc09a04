/*
 * Packs bitmaps into one texture in rows from the top. Place looks a bitmap up by its id and, if
 * it is new, takes the next room in the current row, uploads it with its rim and remembers where
 * it went. Clear resets only the bookkeeping, so places handed out before it may be overwritten
 * afterwards.
 */
#include "engine/ui/Atlas.h"

namespace Drovik::Engine::Ui {
namespace {

/// Each bitmap's edge is repeated once all round, so that filtering never reaches a neighbour.
constexpr int Rim = 1;
// 2040 + 2 is 2042, so even the largest bitmap fits an atlas that has just been cleared.
static_assert(Bitmap::MaxSide + 2 * Rim <= Atlas::Side);

} // namespace

Atlas::Atlas() {
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, Side, Side);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

std::optional<glm::ivec2> Atlas::Place(const Bitmap& bitmap) {
    if (const auto known = m_Places.find(bitmap.Id()); known != m_Places.end())
        return known->second;

    const glm::ivec2 room = bitmap.Size + 2 * Rim;
    if (m_Next.x + room.x > Side)
        m_Next = {0, m_Next.y + std::exchange(m_RowHeight, 0)};
    if (m_Next.y + room.y > Side)
        return std::nullopt;
    const glm::ivec2 corner = m_Next;
    m_Next.x += room.x;
    m_RowHeight = std::max(m_RowHeight, room.y);
    Upload(bitmap, corner);
    return m_Places[bitmap.Id()] = corner + Rim;
}

void Atlas::Clear() {
    m_Places.clear();
    m_Next = {0, 0};
    m_RowHeight = 0;
}

void Atlas::Upload(const Bitmap& bitmap, glm::ivec2 corner) const {
    const glm::ivec2 size = bitmap.Size, room = size + 2 * Rim;
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(room.x) * room.y);
    for (int y = -Rim; y < size.y + Rim; ++y) {
        // Rows -1 and size.y clamp to the first and last, which makes the rim above and below.
        const auto row = std::span(bitmap.Pixels).subspan(size_t(std::clamp(y, 0, size.y - 1)) * size.x, size.x);
        pixels.push_back(row.front());
        pixels.insert(pixels.end(), row.begin(), row.end());
        pixels.push_back(row.back());
    }
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, room.x, room.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

} // namespace Drovik::Engine::Ui
