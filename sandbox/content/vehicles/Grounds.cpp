#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {
namespace {

constexpr const char* MarksTexture = "Assets/Textures/Effects/TireMarks.png";
constexpr const char* PuffTexture = "Assets/Textures/Effects/Puff.png";

/// Along the strip (v) the tread's blocks repeat; across it (u) the edges wear off.
std::string TreadStrip() {
    constexpr int Width = 16, Length = 64, Blocks = 8;
    Canvas picture(Width, Length, Color(0, 0, 0, 0));
    picture.Fill({0.12f, 0}, {0.88f, 1}, Color(Vector3(0.1f), 0.55f));
    for (int block = 0; block < Blocks; ++block) {
        const float top = (block + 0.15f) / Blocks, bottom = (block + 0.75f) / Blocks;
        picture.Fill({0.2f, top}, {0.45f, bottom}, Color(Vector3(0.05f), 0.95f));
        picture.Fill({0.55f, top}, {0.8f, bottom}, Color(Vector3(0.05f), 0.95f));
    }
    return picture.ToPng();
}

/// White, densest in the middle; the ground's material tints it.
std::string Puff() {
    Canvas picture(32, 32, Color(1, 1, 1, 0));
    for (int ring = 0; ring < 8; ++ring)
        picture.Spot({0.5f, 0.5f}, 0.48f - ring * 0.055f, Color(1, 1, 1, 0.2f));
    return picture.ToPng();
}

Json Marks(const Color& color) {
    return {{"Color", color}, {"Texture", MarksTexture}};
}

/// Smoke rises and spreads; dust hangs low and settles.
Json Particles(const char* name, const Color& color, float rise, float growth) {
    return {{"Name", name},     {"Color", color}, {"Unlit", true}, {"Texture", PuffTexture}, {"MaxParticles", 256},
            {"Growth", growth}, {"Drag", 1.5f},   {"Rise", rise},  {"FadeIn", 0.15f}};
}

} // namespace

/// What wheels find on the road, on grass and on sand. Every one of them takes marks.
void AddGrounds(ResourceTree& tree) {
    tree.Add(MarksTexture, TreadStrip());
    tree.Add(PuffTexture, Puff());
    tree.Table("Assets/Configs/Surfaces/Road.asset") = {
        {"Grip", 1},
        {"Drag", 0.002},
        {"TireMarksMaterial", Marks(Color(0.08f, 0.08f, 0.08f, 0.9f))},
        {"ParticleSystem", Particles("Tyre Smoke", Color(0.82f, 0.82f, 0.84f, 0.55f), 0.6f, 3)}};
    tree.Table("Assets/Configs/Surfaces/Grass.asset") = {{"Grip", 0.7},
                                                         {"Drag", 0.15},
                                                         {"SurfaceType", 1},
                                                         {"ParticlesMode", 1},
                                                         {"TireMarksMaterial", Marks(Color(0.22f, 0.26f, 0.12f, 0.6f))},
                                                         {"Sound", "Assets/Sounds/Vehicle/Ground/Grass.wav"}};
    tree.Table("Assets/Configs/Surfaces/Sand.asset") = {
        {"Grip", 0.6},
        {"Drag", 0.2},
        {"SurfaceType", 1},
        {"ParticlesMode", 1},
        {"TireMarksMaterial", Marks(Color(0.42f, 0.33f, 0.2f, 0.8f))},
        {"ParticleSystem", Particles("Dust", Color(0.86f, 0.76f, 0.56f, 0.6f), -0.1f, 2.5f)}};
}

} // namespace Drovik::Sandbox
