/*
 * Turns the positions that wheels report into strips of tyre marks. Points go into a ring, each
 * holding the index of the one before it, and each point that continues a trail sends one segment
 * to the decal strips. Indices keep growing and are wrapped only to find a slot, which lets an
 * overwritten point be told from a live one.
 */
#include "game/vehicles/effects/TireMarksMesh.h"

#include "game/vehicles/effects/TireEffects.h"

namespace Drovik::Vehicles {
namespace {

constexpr float FaintestMark = 0.1f; ///< intensity at or below which no mark is laid
constexpr int FadingShare = 4;       ///< the oldest quarter of the segments fades out before it is overwritten

Engine::DecalEdge EdgeOf(const TireMarkPoint& point) {
    return {point.PositionLeft, point.PositionRight, point.Normal, point.Intensity};
}

} // namespace

void TireMarksMesh::OnCreate() {
    // The settings come from the nearest parent that has TireEffects, or are the defaults if none
    // does.
    for (Engine::SceneObject* parent = Object().Parent(); parent && !m_TireEffects; parent = parent->Parent())
        m_TireEffects = parent->Get<TireEffects>();
    const TireEffects::Settings settings = m_TireEffects ? m_TireEffects->Config : TireEffects::Settings{};
    m_MarkPoints.resize(static_cast<size_t>(settings.MarksLimit) * 2);
    m_Strips = Object().Add<Engine::DecalStrips>(Material, settings.MarksLimit, settings.TextureOffsetY,
                                                 settings.MarksLimit / FadingShare);
}

int64_t TireMarksMesh::AddMark(Vector3 position, const Vector3& normal, float pressureRatio, float skidRatio,
                               float width, int64_t lastIndex) {
    const float intensity = pressureRatio * skidRatio;
    // The first test also catches NaN. A pressure of 0.4 with a skid of 0.2 gives 0.08, too faint,
    // and the -1 ends the trail.
    if (!(intensity >= 0) || (intensity <= 1 && intensity <= FaintestMark))
        return -1;
    const TireEffects::Settings settings = m_TireEffects ? m_TireEffects->Config : TireEffects::Settings{};
    // Lifted before the distance is measured, as the stored points are lifted too.
    position += normal * settings.GroundOffset;

    const auto length = static_cast<int64_t>(m_MarkPoints.size());
    if (lastIndex >= 0 && Math::Distance(position, Slot(lastIndex).Position) < settings.MinDistance)
        return lastIndex;

    TireMarkPoint& point = Slot(m_MarksCount);
    // The previous point must still be in the ring. With 2048 slots and a count of 3000, index 952
    // shares the slot being written now, so 953 is the oldest that can be joined.
    if (lastIndex >= 0 && lastIndex > m_MarksCount - length && lastIndex < m_MarksCount) {
        TireMarkPoint& previous = Slot(lastIndex);
        const Vector3 across = Math::Normalize(Math::Cross(position - previous.Position, normal));
        point.PositionLeft = position + across * (width / 2);
        point.PositionRight = position - across * (width / 2);
        point.Tangent = Vector4(across, 1);
        // A trail's first point was stored without edges, since the direction across needs two
        // points.
        if (previous.LastIndex < 0) {
            previous.Tangent = point.Tangent;
            previous.PositionLeft = point.PositionLeft;
            previous.PositionRight = point.PositionRight;
        }
        point.Position = position;
        point.Normal = normal;
        point.Intensity = std::min(intensity, 1.f);
        AddSegment(previous, point);
    }
    point.Position = position;
    point.Normal = normal;
    point.Intensity = std::min(intensity, 1.f);
    point.LastIndex = lastIndex;
    // The index before counting up, which the wheel gives back with its next point.
    return m_MarksCount++;
}

void TireMarksMesh::AddSegment(const TireMarkPoint& first, const TireMarkPoint& second) {
    if (m_Strips)
        m_Strips->AddSegment(EdgeOf(first), EdgeOf(second));
}

} // namespace Drovik::Vehicles
