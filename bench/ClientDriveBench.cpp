#include "bench/Bench.h"
#include "bench/ClientSession.h"
#include "bench/PageCache.h"
#include "bench/StreamArrivals.h"
#include "engine/async/Time.h"
#include "engine/input/Input.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/VehiclesPool.h"
#include "sandbox/content/city/City.h"
#include "sandbox/server/Player.h"
#include "sandbox/server/rules/Rules.h"
#include "sandbox/web/Publisher.h"
#include "tests/support/TempFolder.h"

#include <numeric>

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

constexpr int CityObjects = 100'000;
constexpr float DriveSpeed = 30;        ///< m/s
constexpr float DriveSeconds = 60;      ///< of play
constexpr float TeleportLength = 3000;  ///< metres, along the avenue
constexpr float SpawnAlong = 150;       ///< metres north of the city's south edge; it lands on a seam of tiles
constexpr float LoadedFraction = 0.95f; ///< of each part's reach, within which all must be in for "around"
constexpr float NearFraction = 0.4f;    ///< of the collision's reach: the ground under the player and around it
constexpr int StillAfterDrive = 600;
constexpr int StillFrames = 90;    ///< the baseline of the teleport
constexpr float SettleLimit = 120; ///< seconds of play that loading may take
constexpr int Saloon = 400;
constexpr float SeatHeight = 1; ///< of a car's middle above the road

/// The sandbox's content with the city, in its published form too, as the servers serve it.
class CityContent {
public:
    explicit CityContent(const City::Plan& plan) {
        const double seconds = Bench::Seconds([&] {
            for (const Path& file : City::GenerateContentWithCity(m_Folder / "resources", plan))
                m_CityFiles.push_back(m_Folder / "resources" / file);
            AddMainPage(m_Folder / "resources");
            Publish(m_Folder / "resources", m_Folder / "Android");
        });
        fmt::print("(the city's content took {:.1f} s to write: {} files of its own)\n", seconds, m_CityFiles.size());
    }

    const Path& Folder() const { return m_Folder.Root(); }

    /// The city's files out of the page cache, so that what loads them reads the disk.
    void DropCityFiles() const {
        const double before = ResidentFraction(m_CityFiles);
        DropFromPageCache(m_CityFiles);
        fmt::print("(the city's files were {:.0f}% in the page cache, and are {:.0f}% after dropping them)\n",
                   before * 100, ResidentFraction(m_CityFiles) * 100);
    }

private:
    Testing::TempFolder m_Folder;
    std::vector<Path> m_CityFiles;
};

Players::LocalPlayer& Me() {
    return Players::PlayersPool::LocalPlayer();
}

Vector3 MyPosition() {
    return Me().Object().Position();
}

/// Until all around the player is in.
void SettleAround(ClientSession& session) {
    session.FramesUntil([] { return StreamArrivals::IsAroundLoaded(MyPosition(), LoadedFraction); }, SettleLimit,
                        [] { return StreamArrivals::LackingAround(MyPosition(), LoadedFraction); });
}

/// Seconds until everything around the far end of a teleport along the avenue is in, and its worst frame against
/// the median of standing still beforehand.
void Teleport(ClientSession& session, const CityContent& content, const City::Plan& plan) {
    std::vector<double> still;
    for (int i = 0; i < StillFrames; ++i)
        still.push_back(session.Frame());
    content.DropCityFiles();

    // The feet's place; the wire carries a point the player's height offset above them.
    const Vector3 destination = plan.OnAvenue(SpawnAlong + TeleportLength) + Vector3(0, 0.1f, 0);
    const Vector3 onWire = destination + Vector3(0, Sandbox::Player::HeightOffset, 0);
    session.Server().Send(session.Me(), Message(Rpc::SetPlayerPos).Vec(ClientSession::Swapped(onWire)));
    // Placed is when the player is over the destination; it should stand on the road from then on.
    const auto isOver = [&] {
        return Math::Length(Vector2(MyPosition().x - destination.x, MyPosition().z - destination.z)) < 1;
    };
    std::optional<double> placedAfter;
    float lowest = destination.y;
    // Whether the collision near the destination was in when the player was put there, and whether it went again.
    std::optional<bool> nearAtPlacing;
    int framesNearLacking = 0;
    std::vector<double> frames;
    const double start = Engine::Time::SystemSource();
    frames = session.FramesUntil(
        [&] {
            if (isOver()) {
                placedAfter = placedAfter.value_or(Engine::Time::SystemSource() - start);
                lowest = std::min(lowest, MyPosition().y);
                const bool isNearIn = StreamArrivals::IsCollisionAround(destination, NearFraction);
                nearAtPlacing = nearAtPlacing.value_or(isNearIn);
                framesNearLacking += !isNearIn;
            }
            return placedAfter && StreamArrivals::IsAroundLoaded(MyPosition(), LoadedFraction);
        },
        SettleLimit, [] { return StreamArrivals::LackingAround(MyPosition(), LoadedFraction); });
    const double seconds = Engine::Time::SystemSource() - start;
    fmt::print(
        "(teleport: placed after {:.2f} s, everything around in after {:.2f} s; the feet went as low as {:.1f} m "
        "over a road at {:.1f} m)\n",
        *placedAfter, seconds, lowest, destination.y - 0.1f);
    fmt::print(
        "(the collision within {:.0f}% of its reach of the destination was {}in when the player was placed there, and "
        "lacking in {} frames after)\n",
        NearFraction * 100, *nearAtPlacing ? "" : "not ", framesNearLacking);
    const double median = Percentile(still, 0.5), worst = Percentile(frames, 1);
    fmt::print("(teleport: {} frames; worst {:.1f} ms against a median of {:.1f} ms standing still)\n", frames.size(),
               worst * 1000, median * 1000);
    ReportAtMost("client.teleport_s", seconds, 3);
    ReportAtMost("client.teleport_worst_vs_median", worst / median, 2);
    ReportAtMost("client.teleport_fall_m", destination.y - lowest, 0.5);
}

/// Puts the player in a saloon that stands on the avenue's lane there, facing north.
Vehicles::BaseVehicle& Board(ClientSession& session, const Vector3& road) {
    const VehicleId id = Rules::AddVehicle(
        session.Server(), {.Model = Saloon, .Position = ClientSession::Swapped(road + Vector3(0, SeatHeight, 0))});
    session.FramesUntil([id] { return Vehicles::VehiclesPool::Get(id) != nullptr; }, SettleLimit);
    session.Send(Message(Rpc::PutPlayerInVehicle).U16(id).U8(0));
    session.FramesUntil([] { return Me().IsDriver(); }, SettleLimit);
    return *Vehicles::VehiclesPool::Get(id);
}

/// The frames' indices, the slowest first.
std::vector<size_t> SlowestFirst(const std::vector<double>& frames) {
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, std::greater{}, [&](size_t i) { return frames[i]; });
    return order;
}

/// The slowest frames beside the parts that came in with them, against the typical frame.
void PrintWorstFrames(const std::vector<double>& frames, const std::vector<int>& arrived) {
    constexpr size_t Shown = 8;
    const std::vector<size_t> order = SlowestFirst(frames);
    std::string worst;
    for (size_t i = 0; i < std::min(Shown, order.size()); ++i)
        worst += fmt::format(" frame {}: {:.0f} ms, {} parts;", order[i], frames[order[i]] * 1000, arrived[order[i]]);
    const double meanArrived = std::reduce(arrived.begin(), arrived.end(), 0.0) / static_cast<double>(arrived.size());
    fmt::print("(slowest:{} a frame brings {:.1f} parts on average)\n", worst, meanArrived);
}

/// What the main thread itself spent on each frame, which a loaded machine disturbs far less than the clock: the
/// drawing's own threads are not in it, but building and uploading on first use are.
void PrintMainThreadFrames(const std::vector<double>& seconds) {
    constexpr size_t Shown = 4;
    const std::vector<size_t> order = SlowestFirst(seconds);
    std::string worst;
    for (size_t i = 0; i < std::min(Shown, order.size()); ++i)
        worst += fmt::format(" frame {}: {:.1f} ms;", order[i], seconds[order[i]] * 1000);
    fmt::print("(the main thread's time in a frame: median {:.1f} ms, worst against median {:.2f};{})\n",
               Percentile(seconds, 0.5) * 1000, Percentile(seconds, 1) / Percentile(seconds, 0.5), worst);
}

/// Drives up the avenue at a steady speed with the accelerator down: each step the car is set going at that speed, in
/// its lane, whatever its engine and brakes make of it.
void Drive(ClientSession& session, const CityContent& content, const City::Plan& plan) {
    const Vector3 road = plan.OnAvenue(SpawnAlong + TeleportLength + 50);
    Engine::Ref<Vehicles::BaseVehicle> car(Board(session, road));
    SettleAround(session);

    const auto speed = std::make_shared<float>(DriveSpeed);
    Engine::Scene::Current().On(Engine::Phase::BeginStep).Subscribe([car, speed, laneX = road.x] {
        if (!car)
            return;
        Engine::Rigidbody& body = car->Rigidbody();
        const Vector3 velocity = body.Velocity();
        body.SetVelocity({laneX - car->Object().Position().x, velocity.y, *speed});
    });
    Engine::Input::Write("<Keyboard>/w", 1);

    content.DropCityFiles();
    const Vector3 start = car->Object().Position();
    StreamArrivals arrivals(start);
    std::vector<double> frames;
    std::vector<double> mainThread;
    std::vector<int> arrived;
    for (float played = 0; played < DriveSeconds; played += ClientSession::FrameTime) {
        const double before = ThreadSeconds();
        frames.push_back(session.Frame());
        mainThread.push_back(ThreadSeconds() - before);
        const Vector3 position = car->Object().Position();
        if (position.y < road.y - 2)
            throw Error("The car fell through the road at {} m", Math::Distance(position, start));
        arrived.push_back(arrivals.Look(position));
    }
    Engine::Input::Write("<Keyboard>/w", 0);
    const Vector3 end = car->Object().Position();

    const double median = Percentile(frames, 0.5), p99 = Percentile(frames, 0.99), worst = Percentile(frames, 1);
    const StreamArrivals::Part models = arrivals.Models(end), collision = arrivals.Collision(end);
    fmt::print("(drive: {:.0f} m in {} frames; median {:.1f} ms, p99 {:.1f} ms, worst {:.1f} ms)\n",
               Math::Distance(start, end), frames.size(), median * 1000, p99 * 1000, worst * 1000);
    PrintWorstFrames(frames, arrived);
    PrintMainThreadFrames(mainThread);
    fmt::print("(models of {} objects passed came in at {:.0f} m at the nearest; collision of {} at {:.0f} m)\n",
               models.Approached, models.LeastMetres, collision.Approached, collision.LeastMetres);
    ReportAtMost("client.drive_worst_vs_median", worst / median, 2);
    ReportAtMost("client.drive_p99_vs_median", p99 / median, 2);
    ReportAtMost("client.drive_pop_in_fraction", models.LateFraction(), 0);
    ReportAtLeast("client.drive_models_arrive_vs_draw", models.LeastRatio, StreamArrivals::Margin);
    ReportAtMost("client.drive_late_collision_fraction", collision.LateFraction(), 0);
    ReportAtLeast("client.drive_collision_arrive_vs_reach", collision.LeastRatio, StreamArrivals::Margin);

    // The same frames with nothing to stream tell what the machine itself adds to the slowest.
    *speed = 0;
    SettleAround(session);
    std::vector<double> still;
    for (int i = 0; i < StillAfterDrive; ++i)
        still.push_back(session.Frame());
    fmt::print("(standing still at the end, {} frames: median {:.1f} ms, p99 {:.1f} ms, worst {:.1f} ms, worst against "
               "median {:.2f})\n",
               still.size(), Percentile(still, 0.5) * 1000, Percentile(still, 0.99) * 1000, Percentile(still, 1) * 1000,
               Percentile(still, 1) / Percentile(still, 0.5));
}

void CityRun() {
    const City::Plan plan{.ObjectCount = CityObjects};
    const CityContent content(plan);
    ClientSession session(content.Folder(), plan.OnAvenue(SpawnAlong) + Vector3(0, 0.1f, 0));
    SettleAround(session);
    Teleport(session, content, plan);
    Drive(session, content, plan);
}

const Benchmark s_City("client.city", CityRun);

} // namespace
} // namespace Drovik::Bench
