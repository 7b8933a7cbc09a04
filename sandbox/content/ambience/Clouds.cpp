#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/ModelBuilder.h"

#include <random>

namespace Drovik::Sandbox {
namespace {

/// The client's layer of the sky, which only the far clip plane culls.
constexpr int SkyLayer = 8;
/// Banks of cloud, each of a few puffs, spread over the dome.
constexpr int Banks = 14, PuffsPerBank = 4;
/// In the dome's units, where 1 is nine tenths of the far clip distance.
constexpr float InnerRadius = 0.15f, OuterRadius = 0.85f;
/// How far the dome falls towards its rim, so that the far banks sit low over the horizon.
constexpr float Droop = 0.3f;

float Between(std::minstd_rand& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 4096) / 4096;
}

/// Rows of x, y, z, size, rotation and opacity.
Json Puffs() {
    std::minstd_rand random(7);
    Json puffs = Json::array();
    for (int bank = 0; bank < Banks; ++bank) {
        const float heading = (bank + Between(random, 0, 0.6f)) * 2 * Math::Pi / Banks;
        const float radius = Between(random, InnerRadius, OuterRadius);
        const Vector2 centre = Vector2(std::sin(heading), std::cos(heading)) * radius;
        const float size = Between(random, 0.1f, 0.16f);
        for (int puff = 0; puff < PuffsPerBank; ++puff) {
            const Vector2 at = centre + Vector2(Between(random, -1, 1), Between(random, -0.5f, 0.5f)) * size;
            const float droop = -Droop * glm::dot(at, at);
            puffs.push_back({at.x, droop + Between(random, 0, 0.2f) * size, at.y, size * Between(random, 0.7f, 1.2f),
                             Between(random, 0, 360), Between(random, 0.7f, 1)});
        }
    }
    return puffs;
}

} // namespace

/// The cloud dome's template: one system of lasting puffs, drawn by the client's cloud shader.
void AddClouds(ResourceTree& tree) {
    ModelBuilder model("ParticleClouds");
    model.SetExtra(ModelBuilder::Top, "layer", SkyLayer);
    const int layer = model.AddNode("Cloud Layer");
    model.SetExtra(layer, "layer", SkyLayer);
    model.AddComponent(layer, {{"type", "ParticleSystem"},
                               {"Name", "Clouds"},
                               {"Shader", "Drovik/Clouds"},
                               {"MaxParticles", Banks * PuffsPerBank},
                               {"Particles", Puffs()}});
    tree.Add(ModelAddress("Effects/Clouds/ParticleClouds"), model.Finish());
}

/// White by day, warm at sunset and slate by night.
Json CloudSettings() {
    const Json color = Json::array({Json::array({0.38, Rgb(0x2A3040)}), Json::array({0.44, Rgb(0x6C5E7C)}),
                                    Json::array({0.476, Rgb(0xF2A486)}), Json::array({0.56, Rgb(0xFFE6CC)}),
                                    Json::array({0.68, Rgb(0xFFFFFF)})});
    return {{"Color", color}, {"Height", 0.3}};
}

} // namespace Drovik::Sandbox
