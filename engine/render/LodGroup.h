#pragma once

#include "engine/render/MeshRenderer.h"

namespace Drovik::Engine {

/// Shows one of several sets of renderers, by how much of the screen's height the group fills.
class LodGroup final : public Component {
public:
    struct Level {
        float ScreenHeight = 0; ///< the least fraction at which it shows
        std::vector<Ref<MeshRenderer>> Renderers;
    };

    static constexpr size_t MaxLevels = 8;

    /// The most detailed first; below the last one's height nothing shows. Throws if there are too many.
    void SetLevels(std::vector<Level> levels);
    const std::vector<Level>& Levels() const { return m_Levels; }

    /// Sets `Center` and `Size` to those of the renderers' meshes.
    void Measure();

    /// The index of the level to show, or the number of levels. `zoom` is the screen height of one metre at one metre.
    size_t LevelFor(const Vector3& eye, float zoom) const;

    Vector3 Center; ///< in the object's space
    float Size = 1; ///< the longest side, in the object's space

private:
    /// Calls `visit(renderer, level index)`.
    template <class Visit>
    void ForEachRenderer(Visit visit) const;

    std::vector<Level> m_Levels;
};

} // namespace Drovik::Engine
