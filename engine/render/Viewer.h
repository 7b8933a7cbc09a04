#pragma once

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"

namespace Drovik::Engine {

class MeshRenderer;

/// A camera as of one picture. The renderer's own; not for use outside this folder.
struct Viewer {
    CameraSettings Settings;
    Vector3 Eye;
    Quaternion Rotation;
    glm::ivec2 Size;          ///< pixels
    bool TopRowFirst = false; ///< as images and cube faces are stored; the window's rows run upwards
    bool Untoned = false;     ///< light beyond white is kept, for a target of floats

    /// Half the width and height of the view, one metre ahead.
    Vector2 Spread() const;
    /// For positions that are relative to the eye, which stay exact far from the origin.
    Matrix4 OffsetToClip() const;
    Frustum ViewFrustum() const;

    /// The enabled renderers that touch `space` and that the layers, their distances and the levels of detail leave.
    void FindVisible(const Frustum& space, std::vector<MeshRenderer*>& visible) const;
};

} // namespace Drovik::Engine
