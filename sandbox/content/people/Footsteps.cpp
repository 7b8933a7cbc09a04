#include "sandbox/content/toolkit/ResourceTree.h"
#include "sandbox/content/toolkit/Synthesis.h"

namespace Drovik::Sandbox {
namespace {

/// The heel's thud, then the scuff of the sole.
std::string Footstep(float pitch) {
    Noise scuff(pitch * 14);
    return SynthesizeWav(0.2f, [&](float time) {
        return 0.5f * Sine(pitch, time) * Decay(time, 0.02f) + 0.7f * scuff.Next() * Decay(time - 0.025f, 0.03f);
    });
}

} // namespace

void AddFootsteps(ResourceTree& tree) {
    tree.Add("Assets/Sounds/Ped/Left Footsteps.wav", Footstep(95));
    tree.Add("Assets/Sounds/Ped/Right Footsteps.wav", Footstep(110));
}

} // namespace Drovik::Sandbox
