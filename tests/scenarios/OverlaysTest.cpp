/*
 * Checks the two on-screen overlays against a tiny scene whose numbers can be worked out by hand.
 * Trees are put under the map's transform before a camera, carrying both overlays, runs for a
 * fixed span of frames; the labels and the log are then compared with exact text.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Game.h"
#include "game/presentation/overlays/FPSCounter.h"
#include "game/presentation/overlays/RenderStats.h"
#include "tests/support/WindowTest.h"

namespace Drovik {
namespace {

using namespace Engine;
using Overlays = Testing::WindowTest;

TEST_F(Overlays, ShowTheFrameRateAndWhatAFrameDrew) {
    SceneObject& camera = SceneObject::Create("Camera");
    camera.Add<Camera>();
    const auto triangle = std::make_shared<Mesh>(
        MeshData{.Vertices = {{{0, 0, 5}}, {{0, 1, 5}}, {{1, 0, 5}}}, .Indices = {0, 1, 2}, .Submeshes = {{0, 3}}});
    const MaterialList materials{std::make_shared<Material>()};
    // The trees at 0 and 1 are in view five metres ahead and share mesh and material, so they
    // count as one batch of two triangles; the one at 500 is out of sight and adds nothing.
    for (const float x : {0.f, 1.f, 500.f}) {
        SceneObject& tree = SceneObject::Create("Tree", &Game::MapTransform());
        tree.SetPosition({x, 0, 0});
        tree.Add<MeshRenderer>(triangle, materials);
    }

    Ui::Element panel;
    const auto &batches = panel.Add<Ui::Label>("Batches"), &triangles = panel.Add<Ui::Label>("Triangles");
    auto& rate = panel.Add<Ui::Label>();
    camera.Add<FPSCounter>(rate);
    camera.Add<RenderStats>(panel).Print = true;
    std::vector<std::string> logged;
    // Must be listening before the frames run, and is declared after the vector it fills so that
    // it goes first.
    const Log::Listener listener([&](std::string_view line, auto, auto) { logged.emplace_back(line); });
    // Frames of 0.125 s give 1 / 0.125 = 8 FPS.
    RunFor(1.25f, 0.125f);

    EXPECT_EQ(rate.Text, "8 FPS");
    EXPECT_EQ(batches.Text, "Batches: 1");
    EXPECT_EQ(triangles.Text, "Triangles: 2");
    EXPECT_THAT(logged, testing::ElementsAre("Tree: 2", "2, 2"));
}

} // namespace
} // namespace Drovik
