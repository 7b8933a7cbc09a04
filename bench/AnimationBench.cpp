/*
 * Times the frames of a scene in which 200 people animate at once, and reports the spread over 300
 * of them. Clips and model are decoded once, before timing; each person then gets a mixer with two
 * layers.
 */
#include "bench/Bench.h"
#include "engine/animation/AnimationMixer.h"
#include "engine/model/Model.h"
#include "sandbox/content/Content.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "tests/support/ManualScene.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Bench {
namespace {

using namespace Engine;

/// Everybody is between two gaits, and every fourth also talks with their hands.
void AnimateCrowd() {
    constexpr int People = 200;
    const Testing::TempFolder folder;
    Sandbox::GenerateContent(folder.Root());
    const auto load = [&](std::string_view name) { return AnimationClip::Decode(folder / Sandbox::ClipAddress(name)); };
    const std::vector<AnimationState::BlendPoint> gaits{
        {load("ped/idle"), 0.f}, {load("ped/walk"), 0.35f}, {load("ped/run"), 0.65f}, {load("ped/sprint"), 1.f}};
    const SharedClip chat = load("ped/idle_chat");

    Testing::ManualScene scene;
    Model::RegisterComponent("PedModelData", [](SceneObject&, const Json&, const ModelNodes&) {});
    const auto model = Model::Decode(folder / Sandbox::ModelAddress("Peds/walker"));
    for (int i = 0; i < People; ++i) {
        SceneObject& person = model->Instantiate();
        auto& mixer = person.Add<AnimationMixer>(person);
        // Person 100 gets 100 / 200 = 0.5, halfway between the walk at 0.35 and the run at 0.65.
        // Without the cast the whole-number division would give everybody 0.
        mixer.AddLayer().Play(AnimationState::Blend(gaits))->SetParameter(static_cast<float>(i) / People);
        // The layer is added before the condition is tested, so everybody has it, but just 50
        // people play the chat.
        if (AnimationLayer& upperBody = mixer.AddLayer({"LowerSpine"}); i % 4 == 0)
            upperBody.Play(chat);
    }
    ReportSpreadAtMost("animation.frame_200_ms", MillisecondsSpread(300, [&] { scene.RunFrame(); }), 1.5);
}

const Benchmark s_Crowd("animation", AnimateCrowd);

} // namespace
} // namespace Drovik::Bench
