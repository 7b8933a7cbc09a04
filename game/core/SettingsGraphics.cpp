/*
 * Translates the quality options into the renderer's settings, then sets up the main camera if
 * there is one. The option levels are indices into the constant tables here, so a new level needs
 * a new entry in each table it selects from. An index past the end throws, because the lookups use
 * `at`.
 */
#include "game/core/SettingsGraphics.h"

#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "game/core/LayerManager.h"

namespace Drovik::Settings {
namespace {

struct TextureQuality {
    bool Anisotropic;
    int Budget; ///< megabytes
    int DroppedLevels;
};

// Multiplies the player's own scale: 0.7 at level 1 renders at 0.7 * 0.85 = 0.595.
constexpr std::array RenderScaleByLevel{0.8f, 0.85f, 0.9f, 0.95f, 1.f};
constexpr std::array<TextureQuality, 3> TextureQualities{{{false, 128, 1}, {false, 256, 0}, {true, 256, 0}}};
// Level 0 still needs an entry, though its shadow distance is 0.
constexpr std::array CascadesByShadowsQuality{1, 1, 2, 3, 4};
constexpr float ShadowDistance = 100;
constexpr float LodBias = 0.5f;
constexpr float FarClip = 2000;

} // namespace

void ApplyGraphics(const Options& options) {
    const TextureQuality& textures = TextureQualities.at(options.TexturesQuality);
    // This assigns the whole object, so a field that isn't named here returns to its default.
    Engine::Quality::Current() = {.RenderScale = options.Resolution * RenderScaleByLevel.at(options.QualityLevel),
                                  .Samples = options.AntiAliasing,
                                  .Hdr = options.PostProcessing,
                                  .ShadowDistance = options.ShadowsQuality > 0 ? ShadowDistance : 0,
                                  .ShadowCascades = CascadesByShadowsQuality.at(options.ShadowsQuality),
                                  .LodBias = LodBias,
                                  .TextureLimit = textures.DroppedLevels,
                                  .TextureBudget = textures.Budget,
                                  .AnisotropicFiltering = textures.Anisotropic};

    if (Engine::Camera* camera = Engine::Camera::Main()) {
        camera->FarClip = FarClip;
        camera->LayerCullDistances.fill(options.DrawDistance);
        // It must follow the fill, which would give the sky the draw distance too.
        camera->LayerCullDistances[LayerManager::Sky] = 0;
        camera->PostProcessing = options.PostProcessing;
    }
}

} // namespace Drovik::Settings
