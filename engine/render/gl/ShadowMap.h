#pragma once

#include "engine/render/gl/Painter.h"

namespace Drovik::Engine {

/// The sun's shadows, in cascades. Most of a city stands still, so its depths are kept from frame to frame: a cascade
/// covers more than the view needs and stays put until the view leaves it. Only what moves is drawn each frame, over a
/// copy.
class ShadowMap {
public:
    explicit ShadowMap(int cascadeCount);

    int CascadeCount() const { return static_cast<int>(m_Cascades.size()); }

    /// Places the cascades for the view and finds what casts into each, for `Update` to draw.
    void Place(const Viewer& viewer, const Quaternion& sun, float distance);
    /// What `Place` found, a caster once for each cascade that it reaches.
    std::span<MeshRenderer* const> Casters() const { return m_Casters; }
    /// Brings the map up to date, binds it, and fills in the uniforms by which it is read.
    void Update(const Viewer& viewer, Painter& painter, PassUniforms& uniforms);

private:
    struct Layer {
        explicit Layer(glm::ivec2 size);

        GlTexture Depths;
        GlFramebuffer Target;
    };

    struct Cascade {
        glm::ivec2 Corner; ///< of its tile, in texels
        Quaternion Sun;
        Vector3 Center; ///< in the sun's space
        float Radius = 0;
        Viewer PlacedFor;          ///< which chooses the casters' levels of detail while it stays
        uint64_t StillCasters = 0; ///< a digest of what is in the still layer
        Bounds Overdrawn;          ///< where the two layers differ, in clip space
        float End = 0;             ///< metres from the eye
        bool HasMoved = false;     ///< since it was last drawn
        size_t FirstCaster = 0;    ///< of its still casters, then its restless ones, in `m_Casters`
        size_t FirstRestless = 0;
        size_t EndOfCasters = 0;

        Matrix4 WorldToClip() const;
    };

    /// Returns whether it had to move to cover the view between the two distances.
    static bool Place(Cascade& cascade, const Viewer& viewer, const Quaternion& sun, float start, float end);
    void FindCasters(Cascade& cascade);
    void Refresh(Cascade& cascade, Painter& painter);
    void Restore(Cascade& cascade);
    void Draw(const Cascade& cascade, std::span<MeshRenderer* const> casters, const Layer& layer, Painter& painter);

    glm::ivec2 m_Size;
    Quaternion m_Sun;
    Layer m_Still;
    Layer m_Whole;
    std::vector<Cascade> m_Cascades;
    std::vector<MeshRenderer*> m_Casters;
    std::vector<MeshRenderer*> m_Found;
    DrawList m_List;
    Material m_Solid; ///< stands in for the opaque materials, so that more items are alike
};

} // namespace Drovik::Engine
