#include "bench/Bench.h"
#include "bench/RunningCrowd.h"
#include "engine/render/DrawCounts.h"
#include "game/players/PlayersPool.h"
#include "game/players/Weapon.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

constexpr int Shooters = 50, Rank = Shooters / 2;
constexpr uint8_t Rifle = 31;             ///< an automatic weapon, by its protocol number
constexpr uint16_t AimKey = 1 << 7;       ///< held while aiming
constexpr int FramesBetweenShots = 6;     ///< five shots a second, as fast as the rifle's clip and delay allow
constexpr float Gap = 12, Spacing = 1.6f; ///< metres between the ranks, and between neighbours in one
constexpr float ChestHeight = 0.4f;       ///< above the wire's height of a player, which is a metre above its feet

bool s_IsFiring = false;

/// The ranks stand across the square from each other, the first facing north and the second south.
Vector3 PlaceOf(int index) {
    const bool isFirst = index < Rank;
    const float across = (static_cast<float>(index % Rank) - (Rank - 1) / 2.f) * Spacing;
    return {across, isFirst ? 4 : 4 + Gap, 11};
}

int IndexOf(PlayerId runner) {
    return (runner - 1) % Shooters; // the player takes the first id
}

OnFootRecord StandingAt(PlayerId runner, float) {
    const int index = IndexOf(runner);
    const float facing = index < Rank ? 0 : glm::pi<float>();
    return {.Input = {.Keys = s_IsFiring ? AimKey : uint16_t{0}},
            .Position = PlaceOf(index),
            .Rotation = glm::angleAxis(facing, Vector3(0, 0, 1)),
            .Weapon = Rifle};
}

int OpponentOf(int index) {
    return (index + Rank) % Shooters;
}

/// What a shooter's client would send in a frame: its aim, and a bullet on every shot.
void Shoot(RunningCrowd& crowd, PlayerId shooter, int frame) {
    const int index = IndexOf(shooter);
    const Vector3 from = PlaceOf(index) + Vector3(0, 0, ChestHeight);
    const Vector3 to = PlaceOf(OpponentOf(index)) + Vector3(0, 0, ChestHeight);
    const Vector3 direction = Math::Normalize(to - from);
    const Vector3 camera = from - direction * 2.f + Vector3(0, 0, 0.5f);
    constexpr uint8_t CameraMode = 53, MoreBullets = 2 << 6;
    crowd.Server().Send(crowd.Me(), Message(Packet::AimSync)
                                        .Via(Delivery::Sequenced)
                                        .U16(shooter)
                                        .U8(CameraMode)
                                        .Vec(direction)
                                        .Vec(camera)
                                        .F32(0)
                                        .U8(MoreBullets)
                                        .U8(0));
    if ((frame + index) % FramesBetweenShots == 0) {
        const BulletRecord bullet{.HitType = BulletRecord::Target::Player,
                                  .HitId = static_cast<uint16_t>(OpponentOf(index) + 1),
                                  .Origin = from + direction * 0.6f,
                                  .HitPosition = to,
                                  .Weapon = Rifle};
        crowd.Server().Send(crowd.Me(), bullet.Relayed(shooter));
    }
}

struct Measured {
    std::vector<double> Seconds; ///< sorted
    double BatchesAFrame = 0, TrianglesAFrame = 0;

    double Median() const { return Seconds[Seconds.size() / 2]; }
};

Measured Frames(RunningCrowd& crowd, int warmUp, int count, int& frame) {
    Measured measured;
    std::vector<double>& seconds = measured.Seconds;
    Engine::DrawCounts before;
    for (int i = 0; i < warmUp + count; ++i, ++frame) {
        if (i == warmUp)
            before = Engine::DrawCounts::Total();
        if (s_IsFiring) {
            for (PlayerId shooter = 1; shooter <= Shooters; ++shooter)
                Shoot(crowd, shooter, frame);
        }
        if (const double taken = crowd.Frame(); i >= warmUp)
            seconds.push_back(taken);
    }
    std::ranges::sort(seconds);
    const Engine::DrawCounts& after = Engine::DrawCounts::Total();
    measured.BatchesAFrame = static_cast<double>(after.Batches - before.Batches) / count;
    measured.TrianglesAFrame = static_cast<double>(after.Triangles - before.Triangles) / count;
    return measured;
}

/// Frames of a crowd that fires at itself against frames of the same crowd holding still. The firing is measured once
/// its effects have piled up to their steady number, which takes their lifetime of five seconds.
double FightFrameRatio() {
    s_IsFiring = false;
    RunningCrowd crowd(Shooters, {0, 10, -8}, StandingAt);
    crowd.OpenWindow({1280, 720});
    int frame = 0;
    constexpr int Settle = 60, FramesMeasured = 150, PileUp = 200;
    const Measured still = Frames(crowd, Settle, FramesMeasured, frame);

    s_IsFiring = true;
    const Measured firing = Frames(crowd, PileUp, FramesMeasured, frame);
    const auto& inStream = Players::PlayersPool::PlayersInStream();
    const auto armed = std::ranges::count_if(inStream, [](const auto& player) { return player->Weapon() != nullptr; });
    if (armed < Shooters * 9 / 10)
        throw Error("Only {} of the shooters hold their rifles", armed);
    fmt::print("(a still frame takes {:.2f} ms and {:.0f} batches, a firing one {:.2f} ms and {:.0f} batches)\n",
               still.Median() * 1000, still.BatchesAFrame, firing.Median() * 1000, firing.BatchesAFrame);
    return firing.Median() / still.Median();
}

void Fight() {
    ReportAtMost("fight.frame_ratio", FightFrameRatio(), 1.3);
}

const Benchmark s_Fight("fight", Fight);

} // namespace
} // namespace Drovik::Bench
