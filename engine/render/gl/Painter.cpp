/*
 * Draws a sorted list of items with one instanced call for each run of like neighbours. A pass
 * begins by filling the uniform buffer and noting whether the picture is flipped; each list then
 * uploads its instances in one go and walks the runs. Only neighbours are joined, so the order of
 * the list decides how many calls it costs.
 */
#include "engine/render/gl/Painter.h"

#include "engine/render/DrawCounts.h"

namespace Drovik::Engine {

void Painter::BeginPass(const PassUniforms& uniforms, bool isFlipped) {
    m_IsFlipped = isFlipped;
    // This also binds the buffer to the general target, which the next call fills.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_PassBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

void Painter::Draw(std::span<const DrawItem> items, PassTraits traits, const LocalLights* lights) {
    UploadInstances(items);
    const Material* material = nullptr;
    const Program* program = nullptr;
    for (size_t first = 0, end = 0; first < items.size(); first = end) {
        const DrawItem& item = items[first];
        while (end < items.size() && items[end].IsLike(item))
            ++end;

        const int slots = LocalLights::SlotsFor(item.Lights);
        // `traits` is a copy whose `Lights` remembers the slots of the last run. The null material
        // forces a lookup for the first one.
        if (item.Surface != material || slots != traits.Lights) {
            ++DrawCounts::Total().Passes;
            material = item.Surface;
            traits.Lights = slots;
            program = m_Programs.Find(*material, traits);
            if (program)
                program->Use(*material, m_Resources);
            GlSetEnabled(GL_CULL_FACE, !material->IsTwoSided() && !traits.IsSky);
        }
        // Without a program the run is skipped, and so are those after it until the material or
        // the slots change.
        if (!program)
            continue;
        // The temporary array lives until the end of this statement, so the span stays valid
        // during the call.
        if (slots > 0)
            program->SetLights(std::span<const LightUniforms>(lights->UniformsOf(item.Lights)).first(slots));
        DrawInstances(item, first, end - first);
    }
}

void Painter::UploadInstances(std::span<const DrawItem> items) {
    m_Instances.clear();
    for (const DrawItem& item : items) {
        const InstanceLook& look = *item.Look;
        // Transposed, a column of the matrix in memory holds a row of the original.
        m_Instances.push_back({glm::transpose(*item.ToWorld), look.Tint, look.TexCoordScaleAndOffset});
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(m_Instances) * sizeof(InstanceValues), m_Instances.data(), GL_STREAM_DRAW);
}

void Painter::DrawInstances(const DrawItem& item, size_t first, size_t count) {
    m_Resources.Bind(*item.Triangles);
    // Binding the mesh may leave its own vertices bound, and the pointers below take whichever
    // buffer is bound now. They start at the run's first instance, since the draw call counts its
    // instances from 0.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    for (int vector = 0; vector < InstanceVectors; ++vector) {
        glVertexAttribPointer(InstanceSlot + vector, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceValues),
                              GlOffset(first * sizeof(InstanceValues) + vector * sizeof(Vector4)));
    }
    // Mirroring and flipping each reverse the winding, so both together cancel out.
    glFrontFace(item.IsMirrored == m_IsFlipped ? GL_CW : GL_CCW);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.Range.Count), GL_UNSIGNED_INT,
                            GlOffset(item.Range.First * sizeof(uint32_t)), static_cast<GLsizei>(count));

    DrawCounts& counts = DrawCounts::Total();
    ++counts.Batches;
    counts.Triangles += count * item.Range.Count / 3;
    // Ten instances of 36 indices over 24 vertices count as 120 triangles and 240 vertices.
    counts.Vertices += count * std::min<size_t>(item.Range.Count, item.Triangles->Data().Vertices.size());
}

} // namespace Drovik::Engine
