#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Drovik::Engine {

/// Plays a texture that holds a sheet of frames on its renderer's materials: a square grid of `Rows` rows and as many
/// columns, read left to right and top row first, one frame after another at `FramesPerSecond`, once. It moves the
/// renderer's texture coordinates to the frame's cell and leaves the shared materials alone, so that sheets at
/// different frames are still drawn together. Main thread only.
class TextureSheetAnimation final : public Component {
public:
    TextureSheetAnimation(int rows, float framesPerSecond) : Rows(rows), FramesPerSecond(framesPerSecond) {}

    const int Rows;
    const float FramesPerSecond;

    /// The frame shown now, from 0; the last one holds when the sheet is done.
    int Frame() const { return m_Frame; }

private:
    void OnCreate() override;
    void Update() override;
    void ShowFrame(int frame);

    Ref<MeshRenderer> m_Renderer;
    float m_Time = 0; ///< seconds since it began
    int m_Frame = -1;
    int m_Rows = 1; ///< `Rows`, within reason
};

} // namespace Drovik::Engine
