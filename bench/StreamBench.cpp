/*
 * Measures what streaming costs each frame as a target circles over generated cities of 0, 10,000
 * and 100,000 objects. Each flight fills its city, waits until the stream is idle, then flies five
 * laps whose frames are timed together with the uploads to the graphics device. The empty city
 * gives the base cost that is taken off before the two others are compared, and memory is noted
 * after every lap.
 */
#include "bench/Bench.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/ResourceCache.h"
#include "game/core/Game.h"
#include "game/core/Settings.h"
#include "tests/harness/StreamedWorld.h"

#include <chrono>
#include <numeric>
#include <random>
#include <thread>

namespace Drovik {
namespace {

using namespace Engine;

constexpr float AreaPerObject = 360; ///< square metres: 100,000 fill the map
constexpr float DistrictSize = 300;  ///< each has models of its own
constexpr float Speed = 50;
constexpr float LapRadius = 400;
constexpr float FrameTime = 1.f / 30;

/// A target that circles over a generated city. The frames do all but draw, and upload whatever a picture could need.
class Flight {
public:
    explicit Flight(int objectCount) {
        Time::SetFixedDeltaTime(Settings::DefaultFixedTimestep);
        // The city is a square that grows with the count, so its density stays the same: 10,000
        // objects reach about 949 m from the origin along each axis, and 100,000 reach 3,000 m.
        const float reach = std::sqrt(static_cast<float>(objectCount) * AreaPerObject) / 2;
        std::minstd_rand random;
        std::uniform_real_distribution<float> within(-reach, reach);
        for (int i = 0; i < objectCount; ++i) {
            const Vector3 position{within(random), 10, within(random)};
            Testing::StreamedWorld::Place(DefinitionAt(position, random() % m_Kinds.size()), position);
        }
        // The flight begins once its surroundings are there, as play does.
        m_Scene.Await(WorldStream::WaitForCollisionLoaded(m_Target));
        m_Scene.RunUntil([] { return WorldStream::IsIdle(); });
        // What came in during the wait is uploaded now, so that the first timed frame doesn't pay
        // for it.
        Upload(TakeNewRenderers());
    }

    /// The cost of each frame, in milliseconds.
    std::vector<double> Lap() {
        std::vector<double> costs;
        // A step is 50 / 30 metres along the circle, about 0.24 degrees, so a lap has about 1,508
        // frames.
        for (float angle = 0; angle < 360; angle += Speed * FrameTime / LapRadius * Math::Rad2Deg) {
            m_Target.SetPosition(Math::Euler(0, angle, 0) * Start());
            costs.push_back(Measure([&] { m_Scene.RunFrame(FrameTime); }));
            // The search for renderers is the benchmark's own work and stays outside both
            // measurements.
            const auto renderers = TakeNewRenderers();
            costs.back() += Measure([&] { Upload(renderers); });
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the workers' share of a frame
        }
        return costs;
    }

private:
    static Vector3 Start() { return {0, 30, LapRadius}; }

    static double Measure(auto work) {
        const double start = Bench::ThreadSeconds();
        work();
        return (Bench::ThreadSeconds() - start) * 1000;
    }

    /// One of the town's kinds, under addresses that only this district uses.
    const ObjectDefinition& DefinitionAt(const Vector3& position, size_t kind) {
        const auto district = [](float coordinate) { return FloorTo(coordinate / DistrictSize) + 50; };
        // The origin is in district 50, 50, so kind 3 there gets 505003. Ids stay distinct while
        // there are at most 100 kinds and each district number is from 0 to 99, which covers
        // -15,000 m up to 15,000 m.
        const int id = (district(position.x) * 100 + district(position.z)) * 100 + static_cast<int>(kind);
        if (const auto* known = DefinitionDatabase::Get<ObjectDefinition>(id))
            return *known;

        ObjectDefinition& definition = Testing::StreamedWorld::Define(id, m_Kinds[kind]);
        for (std::string* address : {&definition.ModelAssetPath, &definition.CollisionAssetPath}) {
            // The file must be located before the address is changed, as the new address is known
            // to the catalog only after the Add below.
            const Path file = *Catalog::Locate(*address);
            *address += std::to_string(id);
            Catalog::Add(*address, file);
        }
        return definition;
    }

    std::vector<MeshRenderer*> TakeNewRenderers() const {
        std::vector<MeshRenderer*> renderers;
        for (const SceneObject* item : Game::MapTransform().Children()) {
            if (SceneObject* models = item->FindChild("Models")) {
                // The new name marks these models as taken, so that the next call passes them
                // over.
                models->SetName("Uploaded");
                std::ranges::copy(models->GetAllInChildren<MeshRenderer>(), std::back_inserter(renderers));
            }
        }
        return renderers;
    }

    void Upload(const std::vector<MeshRenderer*>& renderers) {
        m_Device.Tidy();
        for (const MeshRenderer* renderer : renderers) {
            m_Device.Bind(*renderer->SharedMesh());
            for (const auto& material : renderer->Materials()) {
                if (const auto texture = material->MainTexture())
                    m_Device.Bind(*texture);
            }
        }
    }

    Window m_Window{{.Headless = true}};
    ResourceCache m_Device;
    Testing::ManualScene m_Scene;
    Testing::StreamedWorld m_World{m_Scene};
    SceneObject& m_Target = WorldStream::CreateTargetObject(Start(), 0, true);
    std::span<const Sandbox::Town::ObjectKind> m_Kinds = Sandbox::Town::ObjectKinds();
};

double Mean(const std::vector<double>& costs) {
    return std::reduce(costs.begin(), costs.end()) / static_cast<double>(costs.size());
}

const Bench::Benchmark Stream("stream", [] {
    constexpr int Laps = 5;
    const auto fly = [](int objectCount, std::vector<double>& memory) {
        Flight flight(objectCount);
        std::vector<double> costs;
        for (int lap = 0; lap < Laps; ++lap) {
            std::ranges::copy(flight.Lap(), std::back_inserter(costs));
            memory.push_back(Bench::ResidentMegabytes());
        }
        std::ranges::sort(costs);
        return costs;
    };

    // On as many threads whatever the machine, and less the frame over an empty map, which would otherwise flatter
    // the larger city.
    constexpr unsigned Threads = 4;
    const Bench::Parallelism parallelism(Threads);
    std::vector<double> memory, smallMemory, emptyMemory;
    const std::vector<double> empty = fly(0, emptyMemory), small = fly(10'000, smallMemory),
                              costs = fly(100'000, memory);
    fmt::print("(on {} threads a frame over an empty map takes {:.3f} ms, over 10,000 objects {:.3f} and over 100,000 "
               "{:.3f})\n",
               Threads, Mean(empty), Mean(small), Mean(costs));
    Bench::ReportFigure("stream.median_ms", costs[costs.size() / 2]);
    // Multiplying first matters, as 99 / 100 is 0 in whole numbers. Of about 7,540 sorted costs
    // this picks the one at index 7,464.
    Bench::ReportAtMost("stream.p99_ms", costs[costs.size() * 99 / 100], 2);
    Bench::ReportAtMost("stream.worst_ms", costs.back(), 8);
    // With means of 0.1, 0.3 and 0.33 ms for the empty, small and large city this is 0.23 / 0.2 =
    // 1.15, within the limit.
    Bench::ReportAtMost("stream.cost_100k_vs_10k", (Mean(costs) - Mean(empty)) / (Mean(small) - Mean(empty)), 1.2);
    // Sets the fifth lap against the second, so growth during the first isn't counted. Laps must
    // be at least 5 for these indices.
    Bench::ReportAtMost("stream.rss_growth", memory[4] / memory[1], 1.05);
});

} // namespace
} // namespace Drovik
