/*
 * Holds the OpenGL copies of meshes and textures, made when they are first bound and found again
 * by the original's id. A mesh is uploaded again when its revision changes, a texture only after
 * its copy was dropped. Tidying drops the copies whose originals are gone, and flat textures when
 * the quality settings that shaped them change. The running total of bytes decides whether new
 * textures give up detail.
 */
#include "engine/render/gl/ResourceCache.h"

#include "engine/render/Quality.h"
#include "engine/render/gl/ShaderLibrary.h"

#include <map>

namespace Drovik::Engine {
namespace {

constexpr float Anisotropy = 4;
/// A texture this small is often a table of colours, and halving it would save nothing.
constexpr int SmallTextureSide = 64;

// All of this is recorded in the bound vertex array, and each pointer keeps the buffer that is
// bound at the time. Both must therefore be bound before the call.
void DescribeVertices() {
    const auto describe = [](AttributeSlot slot, int width, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, width, GL_FLOAT, GL_FALSE, sizeof(Vertex), GlOffset(offset));
    };
    describe(PositionSlot, 3, offsetof(Vertex, Position));
    describe(NormalSlot, 3, offsetof(Vertex, Normal));
    describe(TexCoordSlot, 2, offsetof(Vertex, TexCoord));
    describe(TintSlot, 4, offsetof(Vertex, Tint));
    // Only what stays the same is set here. The painter sets the pointers of these slots for each
    // run, as their offsets differ.
    for (int vector = 0; vector < InstanceVectors; ++vector) {
        glEnableVertexAttribArray(InstanceSlot + vector);
        // Steps once an instance instead of once a vertex.
        glVertexAttribDivisor(InstanceSlot + vector, 1);
    }
}

GLint MinifyingFilter(Sampling sampling, bool anisotropic) {
    static const std::map<Minify, GLint> filters{{Minify::Nearest, GL_NEAREST},
                                                 {Minify::Linear, GL_LINEAR},
                                                 {Minify::NearestOfNearestLevel, GL_NEAREST_MIPMAP_NEAREST},
                                                 {Minify::LinearOfNearestLevel, GL_LINEAR_MIPMAP_NEAREST},
                                                 {Minify::NearestOfTwoLevels, GL_NEAREST_MIPMAP_LINEAR},
                                                 {Minify::LinearOfTwoLevels, GL_LINEAR_MIPMAP_LINEAR}};
    // A filter that the texture names itself wins over the quality settings.
    if (sampling.Smaller != Minify::Auto)
        return filters.at(sampling.Smaller);
    return !sampling.Smooth ? GL_NEAREST_MIPMAP_NEAREST
           : anisotropic    ? GL_LINEAR_MIPMAP_LINEAR
                            : GL_LINEAR_MIPMAP_NEAREST;
}

void SetSampling(Sampling sampling, bool anisotropic) {
    static const std::map<Wrap, GLint> wraps{
        {Wrap::Repeat, GL_REPEAT}, {Wrap::Clamp, GL_CLAMP_TO_EDGE}, {Wrap::Mirror, GL_MIRRORED_REPEAT}};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wraps.at(sampling.Across));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wraps.at(sampling.Down));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.Smooth ? GL_LINEAR : GL_NEAREST);
    const GLint minifying = MinifyingFilter(sampling, anisotropic);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying);
    static const bool supported = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    // Goes only with blending between two levels; a texture that chose another filter keeps it as
    // it is.
    if (anisotropic && minifying == GL_LINEAR_MIPMAP_LINEAR && supported)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, Anisotropy);
}

} // namespace

bool ResourceCache::FloatColorTargets() {
    // Asked once, at the first call, so a context must be current by then.
    static const bool supported =
        epoxy_has_gl_extension("GL_EXT_color_buffer_float") || epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
    return supported;
}

void ResourceCache::Tidy() {
    const Quality& quality = Quality::Current();
    const std::tuple wanted(quality.TextureLimit, quality.TextureBudget, quality.AnisotropicFiltering);
    // Stores the new settings and compares the old ones with them in one step.
    const bool changed = std::exchange(m_TextureQuality, wanted) != wanted;

    std::erase_if(m_Meshes, [](const auto& entry) { return entry.second.Original.expired(); });
    std::erase_if(m_Textures, [&](const auto& entry) {
        const TextureCopy& copy = entry.second;
        // Cubes stay, since their upload doesn't depend on these settings and would reset them to
        // white.
        const bool drop = copy.Original.expired() || (changed && !copy.IsCube);
        // Kept in step with the entries: each copy gives back just the bytes that were added when
        // it was bound first.
        m_TextureBytes -= drop ? copy.Bytes : 0;
        return drop;
    });
}

void ResourceCache::Bind(const Mesh& mesh) {
    MeshCopy& copy = m_Meshes[mesh.Id()];
    // Bound before the check, as an unchanged mesh needs its layout for drawing too. The binding
    // of the indices is also stored in it, so they have to be bound after it.
    glBindVertexArray(copy.Layout);
    if (copy.Revision == mesh.Revision())
        return;

    const MeshData& data = mesh.Data();
    // A revision of 0 marks a copy that was never filled.
    const bool isNew = std::exchange(copy.Revision, mesh.Revision()) == 0;
    glBindBuffer(GL_ARRAY_BUFFER, copy.Vertices);
    // A mesh that changes after its first upload is taken to change often, hence the other hint.
    glBufferData(GL_ARRAY_BUFFER, std::ssize(data.Vertices) * sizeof(Vertex), data.Vertices.data(),
                 isNew ? GL_STATIC_DRAW : GL_STREAM_DRAW);
    // Later revisions bring only vertices. The indices and the layout stay those of the first
    // upload, so a changing mesh has to keep its triangles.
    if (isNew) {
        copy.Original = mesh.Watch();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.Indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(data.Indices) * sizeof(uint32_t), data.Indices.data(),
                     GL_STATIC_DRAW);
        DescribeVertices();
    }
}

GLuint ResourceCache::Bind(const Texture& texture) {
    const auto [entry, isNew] = m_Textures.try_emplace(texture.Id());
    TextureCopy& copy = entry->second;
    // Binds to whichever unit is active, so the caller picks the unit first. The upload below then
    // fills the texture bound here.
    glBindTexture(texture.IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, copy.Name);
    if (isNew) {
        copy.Original = texture.Watch();
        // Noted here because tidying may come when the original is gone and can't be asked.
        copy.IsCube = texture.IsCube();
        // The upload compares the total with the budget before this texture is counted.
        copy.Bytes = Upload(texture);
        m_TextureBytes += copy.Bytes;
    }
    return copy.Name;
}

size_t ResourceCache::Upload(const Texture& texture) const {
    size_t bytes = 0;
    const auto upload = [&](GLenum target, int level, const Image& image) {
        glTexImage2D(target, level, GL_RGBA8, image.Size.x, image.Size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.Pixels.data());
        bytes += image.Pixels.size() * sizeof(Image::Pixel);
    };

    std::span<const Image> levels = texture.Levels();
    if (texture.IsCube()) {
        // Where the device can draw into half floats, light beyond white survives in it, and a glossy surface
        // mirrors a bright sky as bright as it is.
        const glm::ivec2 size = texture.Size();
        if (FloatColorTargets()) {
            const std::vector<float> white(static_cast<size_t>(4 * size.x * size.y), 1.f);
            for (int face = 0; face < 6; ++face)
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA16F, size.x, size.y, 0, GL_RGBA, GL_FLOAT,
                             white.data());
            // The source has four bytes a channel, the copy two: a cube of side 64 counts 6 *
            // 16384 * 2 = 196608 bytes.
            bytes = 6 * white.size() * sizeof(uint16_t);
        } else {
            const Image white(size, Image::Pixel(255));
            for (int face = 0; face < 6; ++face)
                upload(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, white);
        }
        // The default filter reads smaller levels. There is only one here, and the cube would be
        // incomplete with it.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return bytes;
    }

    const Quality& quality = Quality::Current();
    // The shift turns bytes into whole mebibytes, and the comparison is right even if the two
    // differ in signedness.
    const bool overBudget = std::cmp_greater_equal(m_TextureBytes >> 20, quality.TextureBudget);
    // Being over the budget costs one level more. With a limit of 1 that makes 2, so a texture of
    // 1024 starts at 256, while one of 128 stops at 64.
    for (int drop = quality.TextureLimit + overBudget;
         drop > 0 && std::max(levels[0].Size.x, levels[0].Size.y) > SmallTextureSide; --drop)
        levels = levels.subspan(1);
    // The first level that is left becomes level 0, so OpenGL sees a complete, smaller texture.
    for (int level = 0; level < std::ssize(levels); ++level)
        upload(GL_TEXTURE_2D, level, levels[level]);
    // Filters and wrapping belong to the texture, so once is enough; a change of quality makes a
    // new copy.
    SetSampling(texture.GetSampling(), quality.AnisotropicFiltering);
    return bytes;
}

} // namespace Drovik::Engine
