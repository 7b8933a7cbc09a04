/*
 * Adds the sounds of doors and trailer couplings and two striped paint pictures to the resource
 * tree, all of them computed here rather than loaded.
 */
#include "sandbox/content/toolkit/Canvas.h"
#include "sandbox/content/toolkit/ResourceTree.h"
#include "sandbox/content/toolkit/Synthesis.h"

namespace Drovik::Sandbox {
namespace {

/// A thud with the rattle of a latch in it, and the latch again a moment later.
struct Clunk {
    const char* File;
    // The thud's pitch, loudness and decay time, then the delay in seconds before the latch is
    // heard again.
    float Hertz, Thud, Lifetime, SecondLatch;
};

constexpr Clunk Clunks[]{
    {"DoorOpen.wav", 160, 0.25f, 0.03f, 0.07f},
    {"DoorClose.wav", 75, 0.8f, 0.06f, 0.02f},
    {"TrailerAttach.mp3", 55, 0.8f, 0.12f, 0.2f},
    {"TrailerDetach.mp3", 90, 0.5f, 0.08f, 0.3f},
};

std::string Stripes(uint32_t ground, uint32_t stripe) {
    Canvas canvas(64, 64, Rgb(ground));
    // The stripes cover 0.36 to 0.46 and 0.54 to 0.64 of the width, so they lie evenly about the
    // middle.
    for (const float left : {0.36f, 0.54f})
        canvas.Fill({left, 0}, {left + 0.1f, 1}, Rgb(stripe));
    return canvas.ToPng();
}

} // namespace

void AddVehicleExtras(ResourceTree& tree) {
    for (const Clunk& clunk : Clunks) {
        // Made afresh for each sound, so no clunk carries on from the noise of the one before.
        Noise rattle(3000);
        tree.Add(fmt::format("Assets/Sounds/Vehicle/Common/{}", clunk.File), SynthesizeWav(0.6f, [&](float time) {
                     const float latch = Decay(time, 0.01f) + Decay(time - clunk.SecondLatch, 0.015f);
                     return clunk.Thud * Sine(clunk.Hertz, time) * Decay(time, clunk.Lifetime) +
                            0.5f * rattle.Next() * latch;
                 }));
    }
    tree.Add("Assets/Textures/Vehicle Paints/Stripes/Blue.png", Stripes(0x1F4FA8, 0xF2F2F2));
    tree.Add("Assets/Textures/Vehicle Paints/Stripes/Yellow.png", Stripes(0xF0B81E, 0x1A1A1A));
}

} // namespace Drovik::Sandbox
