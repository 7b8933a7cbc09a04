/*
 * Plays a sheet of frames by elapsed time. `OnCreate` settles the grid and finds the renderer,
 * then `Update` turns the time into a frame and has `ShowFrame` move the texture coordinates when
 * it changes.
 */
#include "engine/render/TextureSheetAnimation.h"

#include "engine/async/Time.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

namespace Drovik::Engine {
namespace {

/// More than any sheet that fits in a texture; it keeps the count of frames within an int.
constexpr int MaxRows = 1024;

} // namespace

void TextureSheetAnimation::OnCreate() {
    m_Rows = std::clamp(Rows, 1, MaxRows);
    if (m_Rows != Rows)
        Log::Error("A texture sheet on {} can't have {} rows; it has {}", Object().Name(), Rows, m_Rows);

    m_Renderer = Object().Get<MeshRenderer>();
    if (!m_Renderer) {
        Log::Error("A texture sheet on {} has no renderer to play on", Object().Name());
        return;
    }
    ShowFrame(0);
}

void TextureSheetAnimation::Update() {
    m_Time += Time::DeltaTime();
    const int last = m_Rows * m_Rows - 1;
    // Worked out from the whole time, so a slow frame skips cells: with 4 rows at 10 a second,
    // 1.27 seconds show frame 12, and from 1.6 on it stays at 15.
    const int frame = std::clamp(FloorTo(static_cast<double>(m_Time) * FramesPerSecond), 0, last);
    if (frame != m_Frame)
        ShowFrame(frame);
}

void TextureSheetAnimation::ShowFrame(int frame) {
    m_Frame = frame;
    MeshRenderer* renderer = m_Renderer.Get();
    if (!renderer)
        return;
    const float cell = 1.f / static_cast<float>(m_Rows);
    // Starts from the present look to keep its other values. With 4 rows, frame 6 is column 2 of
    // row 1, so the offset is 0.5, 0.25.
    InstanceLook look = renderer->Look();
    look.TexCoordScaleAndOffset = {cell, cell, static_cast<float>(frame % m_Rows) * cell,
                                   static_cast<float>(frame / m_Rows) * cell};
    renderer->SetLook(look);
}

} // namespace Drovik::Engine
