#pragma once

#include <cstdint>

namespace Drovik::Engine {

/// The work that drawing the world has given the graphics device. Main thread only.
struct DrawCounts {
    /// Since the program began.
    static DrawCounts& Total() {
        static DrawCounts s_Total;
        return s_Total;
    }

    uint64_t Passes = 0; ///< changes of material
    uint64_t Batches = 0;
    uint64_t Triangles = 0;
    uint64_t Vertices = 0;
};

} // namespace Drovik::Engine
