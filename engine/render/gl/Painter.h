#pragma once

#include "engine/render/gl/DrawList.h"
#include "engine/render/gl/ProgramCache.h"

namespace Drovik::Engine {

/// Draws lists of items into the bound framebuffer, each run of like items with one call.
class Painter {
public:
    ResourceCache& Resources() { return m_Resources; }

    /// `isFlipped` is for a projection that turns the picture upside down.
    void BeginPass(const PassUniforms& uniforms, bool isFlipped);
    void Draw(std::span<const DrawItem> items, PassTraits traits, const LocalLights* lights = nullptr);

private:
    void UploadInstances(std::span<const DrawItem> items);
    void DrawInstances(const DrawItem& item, size_t first, size_t count);

    ResourceCache m_Resources;
    ProgramCache m_Programs;
    GlBuffer m_PassBuffer;
    GlBuffer m_InstanceBuffer;
    std::vector<InstanceValues> m_Instances;
    bool m_IsFlipped = false;
};

} // namespace Drovik::Engine
