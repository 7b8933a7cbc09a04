/*
 * Measures how many frames per second the town is drawn at along a fixed camera path of 120
 * frames. Construction records the camera's view at each frame, places the town, then scatters
 * props until 2,000 objects stay in sight the whole way. Running replays the same path, so the
 * recorded views hold for the frames drawn. The path is run twice and only the second pass is
 * timed.
 */
#include "bench/Bench.h"
#include "engine/assets/Catalog.h"
#include "engine/model/Model.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SettingsGraphics.h"
#include "game/data/models/ModelData.h"
#include "sandbox/content/Content.h"
#include "sandbox/content/town/Layout.h"
#include "tests/support/ManualScene.h"
#include "tests/support/TempFolder.h"

#include <random>

namespace Drovik {
namespace {

using namespace Engine;
namespace Town = Sandbox::Town;
using Town::ObjectId;

constexpr int VisibleObjects = 2000;
constexpr int MovingObjects = 30;
constexpr int Frames = 120;
const float DrawDistance = Settings::Options().DrawDistance;

/// A run across the square, looking from side to side, with the settings of a first start.
class TownRun {
public:
    // The order matters: the catalog is loaded from the generated content, and m_Views must be
    // complete before the first object is tested, since an empty list would let everything pass.
    TownRun() {
        m_Window.Connect(Scene::Current());
        Sandbox::GenerateContent(m_Folder.Root());
        m_Scene.Await(Catalog::Load(m_Folder / "catalog_resources.hash"));
        RegisterModelData();
        SetUpPicture();
        for (int frame = 0; frame < Frames; ++frame) {
            PlaceCamera(frame);
            m_Views.push_back({m_Camera.ViewFrustum(), m_Camera.Object().Position()});
        }
        // Town objects that drop out of sight stay but don't count: with 300 in every view,
        // Scatter adds 1,700.
        int visible = 0;
        for (const Town::Placement& placement : Town::Placements())
            visible += IsAlwaysVisible(Place(placement));
        Scatter(VisibleObjects - visible);
    }

    void Run() {
        for (int frame = 0; frame < Frames; ++frame) {
            PlaceCamera(frame);
            for (const Ref<SceneObject>& mover : m_Movers)
                mover->SetRotation(Math::Euler(0, static_cast<float>(frame), 0));
            m_Scene.RunFrame();
        }
        m_Scene.Await(m_Window.Capture()); // the last frame is really drawn
    }

private:
    void SetUpPicture() {
        Settings::ApplyGraphics({});

        Environment::Current().Fog = {true, m_Camera.Background, DrawDistance / 3, DrawDistance};
        auto& sun = SceneObject::Create("Sun").Add<Light>(LightKind::Directional);
        sun.Object().SetRotation(Math::Euler(41, -60, 0));
        sun.ShadowStrength = 0.75f;
    }

    void PlaceCamera(int frame) {
        // Time comes from the frame number and not from a clock, so both passes take the same
        // poses: z goes from -20 at frame 0 to 3.8 at frame 119.
        const float seconds = static_cast<float>(frame) / 30;
        m_Camera.Object().SetPose({10, Town::GroundHeight + 3, 6 * seconds - 20},
                                  Math::Euler(8, 12 * std::sin(1.5f * seconds), 0));
    }

    SceneObject& Place(const Town::Placement& placement) {
        Asset<Model>& model = m_Models[placement.Model];
        if (!model)
            model = Asset<Model>::Load(Town::KindOf(placement.Model).ModelAddress()).Complete();
        SceneObject& object = model->Instantiate();
        object.SetPose(placement.Position, placement.Rotation);
        for (Light* light : object.GetAllInChildren<Light>())
            light->SetEnabled(false); // it is day
        return object;
    }

    // The distance is to the nearest point of the bounds, so a large object counts even if its
    // centre lies beyond the draw distance. The object needs a MeshRenderer.
    bool IsAlwaysVisible(const SceneObject& object) const {
        const Bounds& bounds = object.GetInChildren<MeshRenderer>()->WorldBounds();
        return std::ranges::all_of(m_Views, [&](const auto& view) {
            const auto& [frustum, eye] = view;
            return frustum.Touches(bounds) && Math::Distance(bounds.ClosestPoint(eye), eye) < DrawDistance;
        });
    }

    /// The town is too tidy to put so many things in view, so it gets more of its own props.
    void Scatter(int count) {
        constexpr ObjectId Props[]{ObjectId::Crate, ObjectId::Lamp, ObjectId::Bench, ObjectId::Bollard,
                                   ObjectId::Oak,   ObjectId::Pine, ObjectId::Crate, ObjectId::Bollard};
        std::minstd_rand random;
        std::uniform_real_distribution<float> within(-DrawDistance, DrawDistance);
        while (count > 0) {
            const Vector3 position{within(random), Town::GroundHeight, std::abs(within(random))};
            // The kind follows from count, which a rejected prop leaves unchanged, so the same
            // kind is tried again elsewhere and the mix stays that of Props.
            SceneObject& prop = Place({Props[count % std::size(Props)], position, Math::Euler(0, within(random), 0)});
            // The last props kept become the movers: count falls to 29 for the first and to 0 for
            // the last, which makes 30.
            if (!IsAlwaysVisible(prop))
                prop.Destroy();
            else if (--count < MovingObjects)
                m_Movers.emplace_back(prop);
        }
    }

    // Members are built in this order and destroyed in reverse, so the window outlives the scene,
    // and the scene is there when the camera is created.
    Window m_Window{{.Headless = true}};
    Testing::ManualScene m_Scene;
    Testing::TempFolder m_Folder;
    Camera& m_Camera = SceneObject::Create("Camera").Add<Camera>();
    std::map<ObjectId, Asset<Model>> m_Models;
    std::vector<std::pair<Frustum, Vector3>> m_Views;
    std::vector<Ref<SceneObject>> m_Movers;
};

const Bench::Benchmark TownFps("render.town_fps", [] {
    TownRun town;
    town.Run(); // compiles the shaders
    Bench::ReportAtLeast("render.town_fps", Frames / Bench::Seconds([&] { town.Run(); }), 25);
});

} // namespace
} // namespace Drovik
