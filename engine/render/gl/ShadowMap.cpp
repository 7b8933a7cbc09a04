/*
 * Keeps the sun's depths in two textures of equal layout, one tile a cascade: one with the still
 * casters, one with all of them. `Place` fits the cascades to the view and lists their casters;
 * `Update` then redraws still tiles that changed, repairs the whole map from them, draws the
 * restless casters over it and fills in the uniforms. `Place` must come first, and the renderers
 * it lists must outlive the `Update` that follows, since plain pointers are kept.
 */
#include "engine/render/gl/ShadowMap.h"

#include <glm/gtc/matrix_transform.hpp>

#include <bit>

namespace Drovik::Engine {
namespace {

constexpr int TileSide = 2048;
/// Where each cascade ends, as a part of the shadow distance, by the number of cascades.
constexpr float Splits[MaxCascades][MaxCascades]{{1}, {0.25f, 1}, {0.1f, 0.3f, 1}, {0.07f, 0.2f, 0.47f, 1}};
/// How much wider than needed a cascade is placed.
constexpr float Slack = 1.15f;
/// How far towards the sun casters are looked for, in metres.
constexpr float CasterReach = 200;
// `Update` turns this into metres: a cascade with a radius of 51.2 m has texels of 0.05 m and a
// bias of 0.06 m.
constexpr float NormalBiasTexels = 1.2f;

// Order counts here, unlike in `Digest`. A product carries bits only upwards, so the rotation
// brings the high ones back down for the next round.
uint64_t Mix(uint64_t digest, uint64_t value) {
    return std::rotl((digest ^ value) * 0x9E3779B97F4A7C15, 29);
}

/// The same in whatever order the casters come.
uint64_t Digest(std::span<MeshRenderer* const> casters) {
    uint64_t sum = 0;
    for (MeshRenderer* caster : casters) {
        const auto [mesh, toWorld] = caster->CurrentShape();
        uint64_t digest = std::hash<std::string_view>()({reinterpret_cast<const char*>(toWorld), sizeof *toWorld});
        digest = Mix(Mix(digest, mesh->Id()), mesh->Revision());
        for (const auto& material : caster->Materials())
            digest = Mix(digest, material ? material->Id() : 0);
        // A sum doesn't depend on the order and, unlike an exclusive or, doesn't let two equal
        // casters cancel out.
        sum += digest;
    }
    return sum;
}

/// One with only transparent surfaces, such as an effect, would only change the still casters when it settles or goes,
/// and make their shadows be drawn again.
bool CastsShadow(const MeshRenderer& renderer) {
    return renderer.CastsShadows && std::ranges::any_of(renderer.Materials(), [](const auto& material) {
               return material && material->Surface() != SurfaceKind::Transparent;
           });
}

} // namespace

// The comparison mode is what a sampler2DShadow needs. Both layers must share one depth format, or
// `Restore` could not blit between them.
ShadowMap::Layer::Layer(glm::ivec2 size) {
    glBindTexture(GL_TEXTURE_2D, Depths);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, Target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Depths, 0);
}

// The near plane lies `CasterReach` beyond the sphere on the sun's side, so a radius of 50 m gives
// a depth range of 300 m. `Update` divides by the same range.
Matrix4 ShadowMap::Cascade::WorldToClip() const {
    const Vector3 low = Center - Radius, high = Center + Radius;
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z - CasterReach, high.z) *
           glm::mat4_cast(Math::Inverse(Sun));
}

// One cascade makes a map of 2048 x 2048 texels, two make 4096 x 2048, and three or four 4096 x
// 4096.
ShadowMap::ShadowMap(int cascadeCount)
    : m_Size(glm::ivec2(cascadeCount > 1 ? 2 : 1, cascadeCount > 2 ? 2 : 1) * TileSide),
      m_Still(m_Size),
      m_Whole(m_Size) {
    for (int i = 0; i < cascadeCount; ++i)
        m_Cascades.push_back({.Corner = glm::ivec2(i % 2, i / 2) * TileSide});
}

void ShadowMap::Place(const Viewer& viewer, const Quaternion& sun, float distance) {
    m_Sun = sun;
    m_Casters.clear();
    float start = 0;
    for (Cascade& cascade : m_Cascades) {
        cascade.End = distance * Splits[CascadeCount() - 1][&cascade - m_Cascades.data()];
        // The flag is added to, not overwritten, so that a move lasts until `Refresh` has drawn
        // it, even if `Place` runs again before.
        cascade.HasMoved |= Place(cascade, viewer, sun, start, cascade.End);
        FindCasters(cascade);
        start = cascade.End;
    }
}

void ShadowMap::Update(const Viewer& viewer, Painter& painter, PassUniforms& uniforms) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 2);
    const Vector3 tile(static_cast<float>(TileSide) / Vector2(m_Size), 1);
    for (int i = 0; i < CascadeCount(); ++i) {
        Cascade& cascade = m_Cascades[i];
        Refresh(cascade, painter);
        const Vector3 eye = cascade.WorldToClip() * Vector4(viewer.Eye, 1);
        // Clip space spans 2 and the map 1, hence the halving. The shader starts from offsets from
        // the eye, so the eye's own place in the map is added: seen at the middle of the tile at
        // (1, 1) in a map of two by two, it is (0.5 + 1) * 0.5 = 0.75.
        uniforms.Cascades[i] = {.Scale = tile / (Vector3(2 * cascade.Radius) + Vector3(0, 0, CasterReach)),
                                .NormalBias = NormalBiasTexels * 2 * cascade.Radius / TileSide,
                                .Offset = (eye * 0.5f + 0.5f + Vector3(cascade.Corner / TileSide, 0)) * tile,
                                .End = cascade.End};
    }
    uniforms.OffsetToSun = glm::mat4_cast(Math::Inverse(m_Sun));
    uniforms.ShadowTexel = 1.f / static_cast<float>(m_Size.x);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glActiveTexture(GL_TEXTURE0 + ShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, m_Whole.Depths);
}

bool ShadowMap::Place(Cascade& cascade, const Viewer& viewer, const Quaternion& sun, float start, float end) {
    // The smallest sphere around the part of the view's cone between the two distances.
    const float cosine = 1 / std::sqrt(1 + Math::SqrLength(viewer.Spread()));
    // The second term is equally far from the near and far rims; the first stops the centre at the
    // far rim's plane. From 0 to 100 m with a cosine of 0.8 they are 62.5 and 80, so the centre
    // lies 62.5 m ahead and the radius is 62.5 m.
    const float ahead = std::min(end * cosine, (start + end) / (2 * cosine));
    const float radius = std::sqrt(end * end + ahead * ahead - 2 * end * ahead * cosine);
    const Vector3 center = Math::Inverse(sun) * (viewer.Eye + viewer.Rotation * Vector3(0, 0, ahead));

    const bool covers = Math::Distance(center, cascade.Center) + radius <= cascade.Radius;
    const bool isWasteful = cascade.Radius > radius * Slack * Slack;
    if (sun == cascade.Sun && covers && !isWasteful)
        return false;

    cascade.Sun = sun;
    cascade.PlacedFor = viewer;
    // The same texels fall on the same ground as before, so that edges don't crawl.
    if (isWasteful || cascade.Radius < radius * std::sqrt(Slack))
        cascade.Radius = radius * Slack;
    // The grid holds only while the radius stays the same, so a new placement keeps the old one
    // where it can: a radius of 46 m serves needs from about 34.8 to 42.9 m.
    const float texel = 2 * cascade.Radius / TileSide;
    cascade.Center = glm::round(center / texel) * texel;
    return true;
}

void ShadowMap::FindCasters(Cascade& cascade) {
    cascade.PlacedFor.FindVisible(Frustum(cascade.WorldToClip()), m_Found);
    std::erase_if(m_Found, [](const MeshRenderer* renderer) { return !CastsShadow(*renderer); });
    // Still casters go first and restless ones last. The cascade stores indices, because
    // `m_Casters` may move in memory as later cascades add to it.
    const std::span restless = std::ranges::partition(m_Found, std::not_fn(&MeshRenderer::IsRestless));
    cascade.FirstCaster = m_Casters.size();
    cascade.FirstRestless = cascade.FirstCaster + m_Found.size() - restless.size();
    cascade.EndOfCasters = cascade.FirstCaster + m_Found.size();
    m_Casters.insert(m_Casters.end(), m_Found.begin(), m_Found.end());
}

void ShadowMap::Refresh(Cascade& cascade, Painter& painter) {
    const std::span casters = std::span(m_Casters).first(cascade.EndOfCasters);
    const std::span still = casters.subspan(cascade.FirstCaster, cascade.FirstRestless - cascade.FirstCaster);
    const std::span restless = casters.subspan(cascade.FirstRestless);

    const bool hasMoved = std::exchange(cascade.HasMoved, false);
    // The digest is exchanged before the flag is tested, so the new one is stored even when the
    // move alone forces a redraw. With no casters the digest is 0, as at the start, and it is the
    // flag that gets the tile cleared.
    if (const uint64_t digest = Digest(still); std::exchange(cascade.StillCasters, digest) != digest || hasMoved) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Still.Target);
        // A clear ignores the viewport and would wipe the other cascades' tiles.
        GlSetEnabled(GL_SCISSOR_TEST, CascadeCount() > 1);
        glScissor(cascade.Corner.x, cascade.Corner.y, TileSide, TileSide);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        Draw(cascade, still, m_Still, painter);
        cascade.Overdrawn = {Vector3(-1), Vector3(1)};
    }
    // This has to precede the restless casters, as it wipes out where they were drawn last time.
    Restore(cascade);
    Draw(cascade, restless, m_Whole, painter);
    const Matrix4 toClip = cascade.WorldToClip();
    for (MeshRenderer* caster : restless)
        cascade.Overdrawn.Encapsulate(caster->WorldBounds().Transformed(toClip));
}

void ShadowMap::Restore(Cascade& cascade) {
    const Bounds area = std::exchange(cascade.Overdrawn, {});
    if (area.IsEmpty())
        return;
    // Clip -1..1 becomes texel 0..2048. The margins allow for rounding down and for the blit's
    // exclusive end: 0 to 0.5 gives 1024 to 1536, widened to 1023 to 1538. The clamps keep the
    // copy within its own tile.
    const auto texelOf = [&](const Vector3& clip, int margin) {
        const glm::ivec2 texel((glm::clamp(Vector2(clip), -1.f, 1.f) + 1.f) * (TileSide / 2.f));
        return cascade.Corner + glm::clamp(texel + margin, 0, TileSide);
    };
    const glm::ivec2 low = texelOf(area.Min, -1), high = texelOf(area.Max, 2);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Still.Target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Whole.Target);
    glBlitFramebuffer(low.x, low.y, high.x, high.y, low.x, low.y, high.x, high.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void ShadowMap::Draw(const Cascade& cascade, std::span<MeshRenderer* const> casters, const Layer& layer,
                     Painter& painter) {
    m_List.Clear();
    for (MeshRenderer* caster : casters) {
        ForEachDrawItem(*caster, [&](DrawItem item) {
            if (item.Surface->Surface() == SurfaceKind::Transparent)
                return;
            if (item.Surface->Surface() == SurfaceKind::Opaque && !item.Surface->IsTwoSided())
                item.Surface = &m_Solid;
            m_List.AddSolid(item, 0);
        });
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layer.Target);
    glViewport(cascade.Corner.x, cascade.Corner.y, TileSide, TileSide);
    // Eye is left at zero, so the vertex stage's offsets are world positions, as `WorldToClip`
    // expects.
    painter.BeginPass({.OffsetToClip = cascade.WorldToClip()}, false);
    painter.Draw(m_List.Sorted(), {.IsDepthOnly = true});
}

} // namespace Drovik::Engine
