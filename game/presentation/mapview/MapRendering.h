#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Image.h"

namespace Drovik {

/// A developer's tool that photographs the city from above, block by block in a snake from the north-west corner,
/// into one square picture, "Map.png" in the resources folder, rewritten after every block. It teleports the local
/// player over each block with the server's chat command "pos", so the server must allow it. Main thread only.
class MapRendering final : public Engine::Component {
public:
    /// The preference that starts it once the local player has first spawned: the picture's side in pixels, or 0.
    static constexpr std::string_view Switch = "RenderMap";
    /// Starts it if the preference asks for it.
    static void StartIfAsked();
    /// The one that was made last, while it lives; or null.
    static MapRendering* Running();

    struct Extent {
        int MapResolution = 6000; ///< pixels of the picture's side
        int BlockSize = 300;      ///< metres of a block's side
        int MapSize = 12000;      ///< metres of the mapped square's side
    };

    explicit MapRendering(Extent extent) : m_Extent(extent) {}
    MapRendering() : MapRendering(Extent{}) {}

    int BlocksCount() const { return m_Extent.MapSize / m_Extent.BlockSize; }
    int BlockResolution() const { return m_Extent.MapResolution / BlocksCount(); }
    /// Blocks in the file so far.
    int SavedBlocks() const { return m_SavedBlocks; }
    bool IsFinished() const { return m_SavedBlocks == BlocksCount() * BlocksCount(); }
    const Engine::Image& Picture() const { return m_MapTexture; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetUpLighting();
    Engine::Task<> Render();
    /// Puts the camera over the current block and the player on its ground.
    void ChangePosition();
    Engine::Task<> SaveTexture();

    Extent m_Extent;
    Engine::Image m_MapTexture{glm::ivec2(1)};
    Engine::Ref<Engine::Camera> m_Camera;
    int m_HorizontalIndex = 0, m_VerticalIndex = 0;
    int m_SavedBlocks = 0;
    float m_ShadowDistance = 0; ///< metres, as it was before
};

} // namespace Drovik
