/*
 * Measures how much longer a frame takes with clouds and wind-blown trees than without them. The
 * constructor builds one park and notes two materials for each slot of swaying leaves; Run then
 * switches the weather on or off and times a batch of frames. Both kinds of run take turns on the
 * same park, and the ratio of their best times is what gets reported.
 */
#include "bench/Bench.h"
#include "engine/assets/Catalog.h"
#include "engine/model/Model.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/WindZone.h"
#include "game/core/SettingsGraphics.h"
#include "game/data/models/ModelData.h"
#include "game/presentation/ambience/ParticleReader.h"
#include "sandbox/content/Content.h"
#include "sandbox/content/town/Layout.h"
#include "tests/support/ManualScene.h"
#include "tests/support/TempFolder.h"

namespace Drovik {
namespace {

using namespace Engine;
namespace Town = Sandbox::Town;
using Town::ObjectId;

constexpr int Frames = 60;
constexpr int Turns = 3;
/// Rows and columns of trees in front of the camera, metres apart.
constexpr int TreeRows = 8, TreeColumns = 12;
constexpr float TreeSpacing = 9;
/// As the game's clouds: nine tenths of the far clip distance, and their height a share of that.
constexpr float DomeShare = 0.9f, CloudHeight = 0.3f;

/// A park of swaying trees under the cloud dome, looking a little up, at 720p; the same frame can be drawn without
/// the clouds and with the trees' plain look instead of the swaying one.
class ParkRun {
public:
    ParkRun() {
        m_Window.Connect(Scene::Current());
        Sandbox::GenerateContent(m_Folder.Root());
        // Waits for the catalog, because PlantTrees and AddClouds below load their models by
        // address.
        m_Scene.Await(Catalog::Load(m_Folder / "catalog_resources.hash"));
        RegisterModelData();
        RegisterParticleReader();
        Settings::ApplyGraphics({});
        auto& sun = SceneObject::Create("Sun").Add<Light>(LightKind::Directional);
        sun.Object().SetRotation(Math::Euler(41, -60, 0));
        m_Camera.Object().SetPose({0, Town::GroundHeight + 3, -10}, Math::Euler(-8, 0, 0));
        Environment::Current().Fog = {true, m_Camera.Background, 60, 200};
        PlantTrees();
        AddClouds();
    }

    /// Seconds a frame.
    double Run(bool withWeather) {
        m_Clouds->SetActive(withWeather);
        m_Wind->SetEnabled(withWeather);
        // Only materials change between the two kinds of run; the trees and their meshes stay as
        // they are.
        for (const auto& [renderer, slot, swaying, plain] : m_Leaves)
            renderer->SetMaterial(slot, withWeather ? swaying : plain);
        // This frame is not timed, so the cost of switching over stays out of the average.
        m_Scene.RunFrame();
        m_Scene.Await(m_Window.Capture()); // the shaders are compiled and the queue is empty
        const double seconds = Bench::Seconds([&] {
            for (int frame = 0; frame < Frames; ++frame)
                m_Scene.RunFrame();
            // Awaited inside the timed part, so that drawing still queued after the last frame
            // counts too. The capture's own cost is spread over the 60 frames.
            m_Scene.Await(m_Window.Capture());
        });
        return seconds / Frames;
    }

private:
    void PlantTrees() {
        constexpr ObjectId Kinds[]{ObjectId::Oak, ObjectId::Pine, ObjectId::Blossom};
        for (int row = 0; row < TreeRows; ++row) {
            for (int column = 0; column < TreeColumns; ++column) {
                // The kinds shift by one with each row: row 0 begins oak, pine, blossom and row 1
                // pine, blossom, oak. The map gives an empty asset for a kind not met before,
                // which is loaded then and shared by the later trees of that kind.
                Asset<Model>& model = m_Models[Kinds[(row + column) % std::size(Kinds)]];
                if (!model)
                    model = Asset<Model>::Load(Town::KindOf(Kinds[(row + column) % std::size(Kinds)]).ModelAddress())
                                .Complete();
                SceneObject& tree = model->Instantiate();
                // Halving the columns roughly centres the grid: column 0 stands at x = (0 - 6) * 9
                // = -54 and column 11 at 45. The rows run from z = 0 to 63, ahead of the camera at
                // z = -10.
                tree.SetPosition({(column - TreeColumns / 2) * TreeSpacing, Town::GroundHeight, row * TreeSpacing});
                for (MeshRenderer* renderer : tree.GetAllInChildren<MeshRenderer>())
                    KeepLeaves(*renderer);
            }
        }
        // With no swaying leaves both runs would draw the same trees, and the ratio would silently
        // cover the clouds alone.
        if (m_Leaves.empty())
            throw Error("No tree sways");
    }

    /// A crown's swaying material, and a plain one of the same colour for the frame without wind.
    void KeepLeaves(MeshRenderer& renderer) {
        for (int slot = 0; slot < static_cast<int>(renderer.Materials().size()); ++slot) {
            const std::shared_ptr<Material>& swaying = renderer.MaterialAt(slot);
            // Shaders are told apart by address. Slots with another shader, on whatever part of
            // the tree, keep their material in both runs.
            if (&swaying->GetShader() != &Shader::Vegetation)
                continue;
            auto plain = std::make_shared<Material>(Shader::Standard);
            plain->SetMainColor(swaying->MainColor());
            plain->SetMainTexture(swaying->MainTexture());
            // Holds shared pointers to both materials, since the renderer is given only one of
            // them at a time.
            m_Leaves.push_back({&renderer, slot, swaying, plain});
        }
    }

    void AddClouds() {
        m_Wind = &SceneObject::Create("Wind").Add<WindZone>();
        m_Wind->Main = 0.3f;
        m_Wind->PulseMagnitude = 0.2f;
        m_Wind->Turbulence = 0.2f;
        m_CloudsTemplate = Asset<Model>::Load("Assets/Models/Effects/Clouds/ParticleClouds.glb").Complete();
        m_Clouds = &SceneObject::Create("Clouds");
        SceneObject& dome = m_CloudsTemplate->Instantiate(m_Clouds);
        dome.SetLocalPose({}, {});
        const float scale = DomeShare * m_Camera.FarClip;
        m_Clouds->SetPosition(m_Camera.Object().Position());
        m_Clouds->SetLocalScale(Vector3(scale));
        dome.ForEachInTree([&](SceneObject& part) {
            // The height is set in world space, whatever the camera's own height: a far clip of
            // 1000 would give a scale of 900 and clouds at 270. Sideways each part stays where the
            // template put it.
            if (part.Get<ParticleSystem>())
                part.SetPosition({part.Position().x, scale * CloudHeight, part.Position().z});
        });
    }

    struct Leaves {
        MeshRenderer* Renderer;
        int Slot;
        std::shared_ptr<Material> Swaying, Plain;
    };

    // The order of these members matters: the camera is created in the scene, so the scene must
    // come first, and as destruction runs backwards the scene goes before the window.
    Window m_Window{{.Size = {1280, 720}, .Headless = true}};
    Testing::ManualScene m_Scene;
    Testing::TempFolder m_Folder;
    Camera& m_Camera = SceneObject::Create("Camera").Add<Camera>();
    std::map<ObjectId, Asset<Model>> m_Models;
    Asset<Model> m_CloudsTemplate;
    SceneObject* m_Clouds = nullptr;
    WindZone* m_Wind = nullptr;
    std::vector<Leaves> m_Leaves;
};

const Bench::Benchmark s_Clouds("ambience.clouds_ratio", [] {
    ParkRun park;
    double with = Math::Infinity, without = Math::Infinity;
    // The quickest turn is the one that other work on the machine disturbed least, and alternating
    // exposes both sides to similar conditions. For example, 11 ms against 10 ms gives 1.1, within
    // the 1.15 allowed.
    for (int turn = 0; turn < Turns; ++turn) {
        with = std::min(with, park.Run(true));
        without = std::min(without, park.Run(false));
    }
    fmt::print("(a frame at 720p takes {:.1f} ms with clouds and wind, {:.1f} without)\n", with * 1000, without * 1000);
    Bench::ReportAtMost("ambience.clouds_ratio", with / without, 1.15);
});

} // namespace
} // namespace Drovik
