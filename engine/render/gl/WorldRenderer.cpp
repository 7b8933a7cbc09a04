/*
 * Draws the stage for a viewer into the window, an image or the faces of a cube map. All three
 * ways lead through `Draw`, which finds what is visible, has changed shapes made in parallel,
 * updates the shadows, and then draws solid items, the sky and blended items in that order. The
 * lists of visible renderers and draw items are members that each `Draw` refills, so draws must
 * follow one another on the thread that holds the GL context.
 */
#include "engine/render/gl/WorldRenderer.h"

#include "engine/async/Jobs.h"
#include "engine/render/Light.h"
#include "engine/render/Stage.h"

#include <numbers>

namespace Drovik::Engine {
namespace {

constexpr float MinRenderScale = 0.1f;
constexpr float MaxRenderScale = 2;
/// With HDR, linear light above this rolls off towards white.
constexpr float HdrKnee = 0.75f;
/// The largest half float: a target of them takes light as it is, to be toned where it is used.
constexpr float UntonedKnee = 65504;

// Makes 25 rings of 32 vertices, from pole to pole, and 4608 indices. The normals point inwards,
// since the sphere is seen from inside. The last ring adds vertices but no triangles, and the
// modulo joins each ring's end to its start.
MeshData UnitSphere() {
    constexpr uint32_t Rings = 24, Segments = 32;
    MeshData sphere;
    for (uint32_t ring = 0; ring <= Rings; ++ring) {
        for (uint32_t segment = 0; segment < Segments; ++segment) {
            const Vector2 along(float(segment) / Segments, float(ring) / Rings);
            const Vector3 point = Math::Euler(along.y * 180, along.x * 360, 0) * Math::Up;
            sphere.Vertices.push_back({point, -point, along});
            const uint32_t here = ring * Segments + segment, next = ring * Segments + (segment + 1) % Segments;
            if (ring < Rings)
                sphere.Indices.insert(sphere.Indices.end(),
                                      {here, next, here + Segments, next, next + Segments, here + Segments});
        }
    }
    return sphere;
}

// The brightest directional light, the first of equals, or null if there is none.
const Light* FindSun() {
    const Light* sun = nullptr;
    for (const Light* light : Stage::Current().Lights) {
        if (light->Kind == LightKind::Directional && (!sun || light->Intensity > sun->Intensity))
            sun = light;
    }
    return sun;
}

PassUniforms DescribePass(const Viewer& viewer, const Light* sun) {
    const Environment& environment = Environment::Current();
    // With a knee of 0.75, light of 1.25 has an excess of 0.5, which the shader bends to about
    // 0.17, giving 0.92. A knee of 1 all but clips at 1. The untoned knee leaves light up to 65504
    // unbent, though the shader still takes its root.
    PassUniforms uniforms{.OffsetToClip = viewer.OffsetToClip(),
                          .Eye = viewer.Eye,
                          .ToneKnee = viewer.Untoned                                             ? UntonedKnee
                                      : Quality::Current().Hdr && viewer.Settings.PostProcessing ? HdrKnee
                                                                                                 : 1,
                          .Ambient = ToLinear(environment.Ambient),
                          .FogColor = ToLinear(environment.Fog.Tint)};
    // Without a sun the shadow strength stays 0, and `FindVisible` relies on that before it reads
    // the sun.
    if (sun) {
        uniforms.ToSun = -sun->Object().Forward();
        uniforms.SunColor = ToLinear(sun->Tint) * sun->Intensity;
        uniforms.ShadowStrength = Math::Clamp01(sun->ShadowStrength);
    }
    // Fog from 50 to 250 m gives a scale of 0.005 and an offset of -0.25, so the ramp is 0.5 at
    // 150 m, which the shader squares. With fog off, all three values stay 0 and nothing is
    // hidden.
    if (const LinearFog& fog = environment.Fog; fog.Enabled) {
        uniforms.FogScale = 1 / std::max(fog.End - fog.Start, Math::MinLength);
        uniforms.FogOffset = -fog.Start * uniforms.FogScale;
        uniforms.FogDensity = std::max(fog.Density, 0.f) / std::numbers::ln2_v<float>;
    }
    return uniforms;
}

} // namespace

WorldRenderer::WorldRenderer() : m_SkySphere(UnitSphere()) {}

void WorldRenderer::DrawToWindow(const Viewer& viewer) {
    if (Stage::Current().Renderers.IsEmpty() && !Environment::Current().Skybox) {
        Draw(viewer, 0, viewer.Size); // behind the loading screen there is only a colour, which needs no scaling
        return;
    }
    const Quality& quality = Quality::Current();
    const float scale = Math::Clamp(quality.RenderScale, MinRenderScale, MaxRenderScale);
    // A window of 1920 x 1080 at a scale of 0.67 is drawn at 1286 x 724. Neither side may reach 0,
    // however small the window.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(Vector2(viewer.Size) * scale)), 1);
    Draw(viewer, m_Target.Prepare(size, quality.Samples), size);

    m_Target.BindResult();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, viewer.Size.x, viewer.Size.y, GL_COLOR_BUFFER_BIT,
                      size == viewer.Size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // `Draw` left the viewport at the scaled size.
    glViewport(0, 0, viewer.Size.x, viewer.Size.y);
}

Image WorldRenderer::DrawToImage(Viewer viewer) {
    Image image(viewer.Size);
    RenderTarget target;
    // glReadPixels returns the bottom row first, so the picture is drawn upside down to put its
    // top row first in the image. The viewer is a copy, so the caller's stays as it was.
    viewer.TopRowFirst = true;
    Draw(viewer, target.Prepare(image.Size, Quality::Current().Samples), image.Size);
    target.BindResult();
    glReadPixels(0, 0, image.Size.x, image.Size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

void WorldRenderer::DrawToCube(Viewer viewer, const Texture& cube) {
    // In the order of GL's face constants, +X, -X, +Y, -Y, +Z, -Z, which the loop counts through.
    const Vector2 pitchAndYaw[]{{0, 90}, {0, -90}, {-90, 0}, {90, 0}, {0, 0}, {0, 180}};
    const GLuint faces = m_Painter.Resources().Bind(cube);
    glBindRenderbuffer(GL_RENDERBUFFER, m_CubeDepths);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, viewer.Size.x, viewer.Size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_CubeFaces);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_CubeDepths);

    viewer.TopRowFirst = true;
    // A right angle makes the six views meet at their edges, provided that the viewer's size is
    // square.
    viewer.Settings.FieldOfView = 90;
    viewer.Untoned = ResourceCache::FloatColorTargets();
    for (int face = 0; face < 6; ++face) {
        viewer.Rotation = Math::Euler({pitchAndYaw[face], 0});
        glBindFramebuffer(GL_FRAMEBUFFER, m_CubeFaces);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, faces, 0);
        Draw(viewer, m_CubeFaces, viewer.Size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::Draw(const Viewer& viewer, GLuint framebuffer, glm::ivec2 size) {
    m_Painter.Resources().Tidy();
    const Light* sun = FindSun();
    PassUniforms uniforms = DescribePass(viewer, sun);
    // This must precede `SortVisible`, which goes through the renderers found here once their
    // shapes are made.
    const PassTraits traits{.Cascades = FindVisible(viewer, sun, uniforms)};
    SortVisible(viewer);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    if (traits.Cascades > 0)
        m_Shadows->Update(viewer, m_Painter, uniforms);

    // The shadows bind their own framebuffers, viewports and pass uniforms, so the target and the
    // pass are set up after them.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    const Color& background = viewer.Settings.Background;
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_Painter.BeginPass(uniforms, viewer.TopRowFirst);
    m_Painter.Draw(m_Solid.Sorted(), traits, &m_Lights);

    // The sky and blended items are tested against the solid depths but leave none of their own.
    // Drawn after the solid items, the sky is hidden where they stand, and blended items then mix
    // with it.
    glDepthMask(GL_FALSE);
    DrawSky(viewer);
    glEnable(GL_BLEND);
    // Colours blend as usual, while the target keeps its own alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    m_Painter.Draw(m_Blended.Sorted(), traits, &m_Lights);

    // Clearing depth obeys this mask too, so the next draw's clear would do nothing without it.
    glDepthMask(GL_TRUE);
    for (const GLenum feature : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE})
        glDisable(feature);
    glBindVertexArray(0);
}

int WorldRenderer::FindVisible(const Viewer& viewer, const Light* sun, const PassUniforms& uniforms) {
    viewer.FindVisible(viewer.ViewFrustum(), m_Visible);
    const Quality& quality = Quality::Current();
    int cascades = 0;
    if (uniforms.ShadowStrength > 0 && quality.ShadowDistance > 0 && !m_Visible.empty()) {
        cascades = std::clamp(quality.ShadowCascades, 1, MaxCascades);
        // A new cascade count means a new map, with all its still casters drawn again.
        if (!m_Shadows || m_Shadows->CascadeCount() != cascades)
            m_Shadows.emplace(cascades);
        m_Shadows->Place(viewer, sun->Object().Rotation(), quality.ShadowDistance);
    }
    // Casters outside the view need their shapes as well, since their shadows may fall into it.
    MakeShapes(cascades > 0 ? m_Shadows->Casters() : std::span<MeshRenderer* const>());
    return cascades;
}

void WorldRenderer::MakeShapes(std::span<MeshRenderer* const> casters) {
    // A renderer that both the view and the shadows draw takes its work on once.
    m_Reshaping.clear();
    for (const std::span<MeshRenderer* const> drawn : {std::span<MeshRenderer* const>(m_Visible), casters})
        std::ranges::copy_if(drawn, std::back_inserter(m_Reshaping), &MeshRenderer::TakeShapeWork);
    // A skinned body takes about as long as the pool takes to hand out a batch.
    Jobs::ParallelFor(m_Reshaping.size(), 1, [&](size_t begin, size_t end) {
        // Each batch has its own part of the list.
        for (MeshRenderer* renderer : std::span(m_Reshaping).subspan(begin, end - begin))
            renderer->MakeShape();
    });
}

void WorldRenderer::SortVisible(const Viewer& viewer) {
    m_Lights.Gather(viewer);
    m_Solid.Clear();
    m_Blended.Clear();
    for (MeshRenderer* renderer : m_Visible) {
        const Bounds& bounds = renderer->WorldBounds();
        // The lights are chosen once for the whole renderer, and its items share them. `Gather`
        // must have run for this viewer.
        const LocalLights::Set lights = m_Lights.Reaching(bounds);
        const float distance = Math::Distance(bounds.Center(), viewer.Eye);
        ForEachDrawItem(*renderer, [&](DrawItem item) {
            item.Lights = lights;
            if (item.Surface->Surface() == SurfaceKind::Transparent)
                m_Blended.AddBlended(item, distance);
            else
                m_Solid.AddSolid(item, distance);
        });
    }
}

void WorldRenderer::DrawSky(const Viewer& viewer) {
    const Material* sky = Environment::Current().Skybox.get();
    if (!sky)
        return;
    // Centred on the eye, the sky doesn't shift as the viewer moves. Half the far distance, such
    // as 500 m of 1000, keeps the sphere inside the view's depth; the shader sets the depth that
    // is tested.
    const Matrix4 toWorld = Math::Compose(viewer.Eye, {}, Vector3(viewer.Settings.FarClip / 2));
    const DrawItem item{&m_SkySphere, sky, &toWorld, m_SkySphere.Data().Submeshes.front()};
    m_Painter.Draw({&item, 1}, {.IsSky = true});
}

} // namespace Drovik::Engine
