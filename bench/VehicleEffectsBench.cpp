#include "bench/Bench.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Window.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/effects/TireEffects.h"
#include "game/vehicles/parts/VehicleLights.h"
#include "game/vehicles/sound/EngineSound.h"
#include "game/vehicles/sound/WheelSounds.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/TestClient.h"
#include "tests/harness/TestSandbox.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;
using Vehicles::WheeledVehicle;

constexpr float FrameTime = 1.f / 30;
constexpr int Cars = 50, Columns = 10;
constexpr float Spacing = 12; ///< metres between two cars, about twice the radius of the circle that each drifts
constexpr int Saloon = 400;
constexpr int SettleFrames = 90, DriftFrames = 150, TimedFrames = 150;
constexpr int FrameSamples = static_cast<int>(Engine::Audio::LoopbackRate * FrameTime);

/// The server's axes have z up.
Vector3 Swapped(const Vector3& v) {
    return {v.x, v.z, v.y};
}

Vector3 PlaceOf(int index) {
    const float x = static_cast<float>(index % Columns) - (Columns - 1) / 2.f;
    const float z = static_cast<float>(index / Columns) - (Cars / Columns - 1) / 2.f;
    return Vector3(x * Spacing, 10.3f, z * Spacing);
}

/// The client on the square, with `Cars` saloons around the player, each on full lock with the gas held and the
/// handbrake pulled on and off, so that its rear slides round: head and brake lights, marks, smoke and squeal where
/// `withEffects`, and none of them otherwise. The engines run in both.
class DriftingCars {
public:
    explicit DriftingCars(bool withEffects)
        : m_Client(m_Scene, m_Sandbox.InstalledDataFolder()), m_WithEffects(withEffects) {
        m_Client.RunUntilLoaded();
        m_Window.emplace(Engine::Window::Options{.Size = {1280, 720}, .Headless = true});
        m_Window->Connect(Engine::Scene::Current());
        Engine::Audio::OpenLoopback();
        Engine::Scene::Current().On(Engine::Phase::Input).Subscribe([this] {
            if (!m_IsMeasuring)
                Server().Pump(FrameTime);
        });
        m_Me = m_Client.Join(Server());
        m_Client.Spawn(Server(), {0, 10, -40});
        for (int i = 0; i < Cars; ++i)
            Server().Send(m_Me, Rules::VehicleAdd(static_cast<VehicleId>(i + 1), {Saloon, Swapped(PlaceOf(i)), 0}));
        m_Scene.RunUntil([&] { return std::ranges::all_of(Ids(), [](VehicleId id) { return Ready(id); }); });
        Server().Send(m_Me, Message(Rpc::SetCameraPos).Vec(Swapped(Vector3(0, 45, -70))));
        Server().Send(m_Me, Message(Rpc::SetCameraLookAt).Vec(Swapped(Vector3(0, 10, 0))));
        for (const VehicleId id : Ids()) {
            WheeledVehicle& car = *Vehicles::VehiclesPool::Get<WheeledVehicle>(id);
            dynamic_cast<Vehicles::IEngine&>(car).SetEngineState(true);
            m_Cars.emplace_back(car);
            if (withEffects)
                car.Lights().SetEnabled(true);
            else
                SwitchOffEffects(car);
        }
        if (!withEffects)
            Vehicles::TireEffects::Instance()->Object().SetActive(false);
        for (int frame = 0; frame < SettleFrames + DriftFrames; ++frame)
            Frame();
        m_IsMeasuring = true;
    }

    /// Seconds of the client's frame, with the cars' inputs set and the sound of it mixed.
    double Frame() {
        const bool handbrake = (m_Frame++ / 20) % 2 == 0;
        for (const Engine::Ref<WheeledVehicle>& car : m_Cars) {
            if (!car)
                continue;
            WheeledVehiclePhysics& physics = car->Physics();
            physics.ThrottleInput = 1;
            physics.SteerInput = 1;
            physics.HandBrakeInput = handbrake ? 1 : 0;
        }
        return Seconds([&] {
            m_Scene.RunFrame(FrameTime);
            Engine::Audio::Render(FrameSamples);
        });
    }

    /// The median of the timed frames, with a line on what was going on.
    double Measure() {
        std::vector<double> seconds;
        for (int frame = 0; frame < TimedFrames; ++frame)
            seconds.push_back(Frame());
        std::ranges::sort(seconds);
        float speed = 0;
        for (const Engine::Ref<WheeledVehicle>& car : m_Cars)
            speed += car ? car->Speed() / Cars : 0;
        int particles = 0;
        if (m_WithEffects) {
            for (const auto* system :
                 Vehicles::TireEffects::Instance()->Object().GetAllInChildren<Engine::ParticleSystem>())
                particles += system->AliveCount();
        }
        fmt::print("({} effects: {:.2f} ms a frame, the cars at {:.1f} m/s on average, {} particles up)\n",
                   m_WithEffects ? "with" : "without", seconds[seconds.size() / 2] * 1000, speed, particles);
        return seconds[seconds.size() / 2];
    }

private:
    static std::vector<VehicleId> Ids() {
        std::vector<VehicleId> ids;
        for (int i = 1; i <= Cars; ++i)
            ids.push_back(static_cast<VehicleId>(i));
        return ids;
    }

    static bool Ready(VehicleId id) {
        const Vehicles::BaseVehicle* vehicle = Vehicles::VehiclesPool::Get(id);
        return vehicle && !vehicle->IsFreezed();
    }

    /// Nothing that its wheels or engine would be heard by is left; the vehicle does without.
    static void SwitchOffEffects(WheeledVehicle& car) {
        if (auto* wheels = car.Object().Get<Vehicles::WheelSounds>())
            wheels->Destroy();
        if (auto* engine = car.Object().Get<Vehicles::EngineSound>())
            engine->Destroy();
    }

    GameServer& Server() { return m_Sandbox.Game(); }

    Testing::TestSandbox m_Sandbox{{.SpawnOnEntry = false}};
    std::optional<Engine::Window> m_Window; ///< kept until the scene has gone
    Testing::ManualScene m_Scene;
    Testing::TestClient m_Client;
    bool m_WithEffects;
    PlayerId m_Me = 0;
    std::vector<Engine::Ref<WheeledVehicle>> m_Cars;
    int m_Frame = 0;
    bool m_IsMeasuring = false;
};

/// The frame of drifting cars with their tyres' marks and smoke and all their sounds, over the same frame without
/// them. The best of three turns each, taken in turn, as the machine's load may change between two of them.
void VehicleEffects() {
    double on = Math::Infinity, off = Math::Infinity;
    for (int turn = 0; turn < 3; ++turn) {
        on = std::min(on, DriftingCars(true).Measure());
        off = std::min(off, DriftingCars(false).Measure());
    }
    fmt::print("({} drifting cars at 720p take {:.2f} ms a frame with their effects, {:.2f} ms without)\n", Cars,
               on * 1000, off * 1000);
    ReportAtMost("vehicles.effects_ratio", on / off, 1.3);
}

const Benchmark s_VehicleEffects("vehicles.effects", VehicleEffects);

} // namespace
} // namespace Drovik::Bench
