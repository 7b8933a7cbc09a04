#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlObject.h"

#include <unordered_map>

namespace Drovik::Engine {

/// The device's copies of meshes and textures, each made when it is first bound.
class ResourceCache {
public:
    /// Whether the device can draw into half floats, of which cube maps are then made.
    static bool FloatColorTargets();

    /// Drops the copies whose originals are gone, and all textures if their quality was changed.
    void Tidy();

    void Bind(const Mesh& mesh);
    /// To the active texture unit.
    GLuint Bind(const Texture& texture);

private:
    struct MeshCopy {
        std::weak_ptr<const void> Original;
        uint32_t Revision = 0;
        GlVertexArray Layout;
        GlBuffer Vertices;
        GlBuffer Indices;
    };

    struct TextureCopy {
        std::weak_ptr<const void> Original;
        size_t Bytes = 0;
        bool IsCube = false;
        GlTexture Name;
    };

    /// Returns the bytes that it takes.
    size_t Upload(const Texture& texture) const;

    std::unordered_map<uint32_t, MeshCopy> m_Meshes;
    std::unordered_map<uint32_t, TextureCopy> m_Textures;
    size_t m_TextureBytes = 0;
    std::tuple<int, int, bool> m_TextureQuality;
};

} // namespace Drovik::Engine
