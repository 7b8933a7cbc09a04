#include "sandbox/content/toolkit/ResourceTree.h"
#include "sandbox/content/toolkit/Synthesis.h"

#include <fmt/format.h>

// The engines' layers, the tyres' squeal and the soft grounds' rolling, all synthesised. Every tone is a whole number
// of hertz over a clip of whole seconds, so that each clip loops without a click.
namespace Drovik::Sandbox {
namespace {

constexpr float LayerSeconds = 1;

/// An engine's firing: a fundamental, its overtones, and a rasp of noise that grows with `roughness`.
std::string EngineTone(float hertz, float roughness) {
    Noise rasp(1800);
    return SynthesizeWav(LayerSeconds, [&, hertz](float time) {
        const float tone = 0.5f * Sine(hertz, time) + 0.25f * Sine(2 * hertz, time) + 0.12f * Sine(3 * hertz, time);
        return 0.8f * tone + roughness * rasp.Next();
    });
}

struct Layer {
    int Type; ///< idle, low, medium, high, max, aggressive, reverse
    const char* Name;
    float Hertz;
    float Roughness;
    Json VolumeCurve; ///< over the engine's load
    Json PitchCurve;
};

/// The layers hand over to each other as the revolutions rise, and each one's pitch climbs while it plays, so the
/// whole sound rises with the revolutions and falls when a gear change drops them.
const Layer Layers[] = {
    {0, "Idle", 30, 0.05f, {{0, 1}, {0.2f, 1}, {0.35f, 0}}, {{0, 0.9f}, {0.35f, 1.4f}}},
    {1, "Low", 45, 0.08f, {{0.15f, 0}, {0.3f, 1}, {0.5f, 1}, {0.65f, 0}}, {{0, 0.8f}, {0.65f, 1.7f}}},
    {2, "Medium", 70, 0.1f, {{0.45f, 0}, {0.6f, 1}, {0.75f, 1}, {0.9f, 0}}, {{0.3f, 0.9f}, {0.9f, 1.5f}}},
    {3, "High", 100, 0.12f, {{0.75f, 0}, {0.9f, 1}, {1, 1}}, {{0.6f, 0.9f}, {1, 1.3f}}},
    {4, "Max", 120, 0.2f, {{0.95f, 0}, {1, 1}}, {{0.9f, 1}, {1, 1.1f}}},
    {5, "Aggressive", 90, 0.35f, {{0.3f, 0}, {1, 1}}, {{0, 0.6f}, {1, 1.6f}}},
    {6, "Reverse", 600, 0, {{0, 1}, {1, 1}}, {{0, 0.8f}, {1, 1.6f}}},
};

struct Group {
    const char* Name;
    float Pitch; ///< of its tones against the layers' table
};

const Group Groups[] = {{"Car", 1}, {"Truck", 0.6f}, {"Bike", 1.8f}};

void AddEngineGroup(ResourceTree& tree, const Group& group) {
    Json& file = tree.Table(fmt::format("Assets/Configs/Vehicle Engine Sounds/Groups/{}.asset", group.Name));
    file["ActiveLoadVolumeCurve"] = {{0, 1}, {1, 1}};
    file["DeactiveLoadVolumeCurve"] = {{0, 0.8f}, {1, 0.45f}};
    for (const Layer& layer : Layers) {
        const std::string clip = fmt::format("Assets/Sounds/Vehicle/Engines/{}/{}.wav", group.Name, layer.Name);
        tree.Add(clip, EngineTone(std::round(layer.Hertz * group.Pitch), layer.Roughness));
        file["Sounds"].push_back({{"Type", layer.Type},
                                  {"Clip", clip},
                                  {"VolumeCurve", layer.VolumeCurve},
                                  {"PitchCurve", layer.PitchCurve}});
    }
}

/// A tyre scrubbing sideways: a squeal that wavers, over a hiss.
std::string Squeal() {
    Noise hiss(4000);
    return SynthesizeWav(LayerSeconds, [&](float time) {
        const float waver = 0.75f + 0.25f * Sine(6, time);
        return waver * (0.45f * Sine(1100, time) + 0.2f * Sine(2200, time)) + 0.15f * hiss.Next();
    });
}

/// Tyres on soft ground: a dull rumble of noise.
std::string Rumble() {
    Noise rumble(300);
    return SynthesizeWav(2 * LayerSeconds, [&](float time) { return (0.8f + 0.2f * Sine(3, time)) * rumble.Next(); });
}

} // namespace

void AddVehicleSounds(ResourceTree& tree) {
    for (const Group& group : Groups)
        AddEngineGroup(tree, group);
    // The local vehicle's engine is muffled a little off the gas; the others' always are.
    tree.Table("Assets/Audio/VehicleEngine.mixer") = {{"Exposed", {{"OffLoadSimulation", "HighGain"}}}};
    tree.Table("Assets/Audio/VehicleEngineRemote.mixer") = {{"Volume", 0.9f},
                                                            {"Exposed", {{"OffLoadSimulation", "HighGain"}}}};
    tree.Add("Assets/Sounds/Vehicle/Common/Skid.wav", Squeal());
    tree.Add("Assets/Sounds/Vehicle/Ground/Grass.wav", Rumble());
}

} // namespace Drovik::Sandbox
