/*
 * Measures how much a frame of the real client slows down when a hundred standing players with
 * name tags are in view. One session first runs alone, then a crowd of server bots is added to it
 * and the same number of frames is timed again. Before every frame of the second run the bots'
 * on-foot records are handed to the server, whose share of the work is done outside the timed
 * part. The ratio of the two 99th percentiles is what gets reported.
 */
#include "bench/Bench.h"
#include "bench/ClientSession.h"
#include "engine/ui/Element.h"
#include "game/players/ActorTags.h"
#include "game/players/PlayersPool.h"
#include "sandbox/server/rules/Rules.h"

namespace Drovik::Bench {
namespace {

using namespace Sandbox;

// Together with the player these fill the 101 places a ClientSession has by default, so a larger
// crowd needs a larger maxPlayers.
constexpr int Others = 100;
constexpr int Rows = 10, PerRow = Others / Rows;
// The last row stands 6 + 9 * 2 = 24 m ahead and its ends 9 m to the side, so the farthest bot is
// about 25.6 m away.
constexpr float NearestRow = 6, RowGap = 2, Spacing = 2; ///< metres: all stand within the tags' 30 m
constexpr int WarmUp = 60, Measured = 300;
constexpr float SettleLimit = 60; ///< seconds of play

/// A crowd that stands in rows in front of the player, facing it, each with its name over its head.
class Crowd {
public:
    explicit Crowd(ClientSession& session) : m_Session(session) {
        const Engine::SceneObject& me = Players::PlayersPool::LocalPlayer().Object();
        // Flattened, so that a player looking up or down doesn't tilt the rows.
        const Vector3 forward = Math::Normalize(Math::ProjectOnPlane(me.Forward(), Math::Up));
        const Vector3 right = Math::Cross(Math::Up, forward);
        // The bots look along -forward, and the client's z is the wire's y: for forward (0, 0, 1)
        // this gives pi, a half turn from north.
        const float facing = std::atan2(forward.x, -forward.z); // towards the player, anticlockwise from north
        for (int i = 0; i < Others; ++i) {
            const Vector3 feet = me.Position() + forward * (NearestRow + RowGap * static_cast<float>(i / PerRow)) +
                                 right * (Spacing * (static_cast<float>(i % PerRow) - (PerRow - 1) / 2.f));
            Player& bot = session.Server().AddBot(fmt::format("Guest_{}", i));
            Rules::Spawn(session.Server(), bot, ClientSession::Swapped(feet));
            m_Standing.push_back({&bot,
                                  {.Position = ClientSession::Swapped(feet) + Vector3(0, 0, Player::HeightOffset),
                                   .Rotation = glm::angleAxis(facing, Vector3(0, 0, 1))}});
        }
        const auto& inStream = Players::PlayersPool::PlayersInStream();
        session.FramesUntil(
            [&] {
                // Runs after each frame, so these records are first pumped in the next one.
                Speak();
                return std::cmp_equal(std::ranges::count_if(inStream, &Players::Player::IsStarted), Others);
            },
            SettleLimit);
    }

    /// What each one's client sends in a frame.
    void Speak() const {
        for (const auto& [bot, record] : m_Standing)
            m_Session.Server().Receive(*bot, record.Sent());
    }

    static int ShownTags() {
        int shown = 0;
        for (const auto& player : Players::PlayersPool::PlayersInStream()) {
            const Players::ActorTags* tags = player->Tags();
            shown += tags && tags->VisualElement() && tags->VisualElement()->Visible;
        }
        return shown;
    }

private:
    ClientSession& m_Session;
    // The bots belong to the server, so a Crowd mustn't outlive its session.
    std::vector<std::pair<Player*, OnFootRecord>> m_Standing;
};

std::vector<double> Frames(ClientSession& session, const std::function<void()>& beforeEach) {
    std::vector<double> seconds;
    for (int i = 0; i < WarmUp + Measured; ++i) {
        beforeEach();
        // Warm-up frames run just the same, and only their times are dropped: 300 of 360 are kept.
        if (const double taken = session.Frame(); i >= WarmUp)
            seconds.push_back(taken);
    }
    return seconds;
}

void Players() {
    ClientSession session(Testing::ContentFolder(), Testing::TestClient::MiddleOfSquare);
    // Has to come before the crowd, whose bots stay in the session once added.
    const std::vector<double> alone = Frames(session, [] {});
    const Crowd crowd(session);
    const std::vector<double> among = Frames(session, [&] { crowd.Speak(); });
    const int shown = Crowd::ShownTags();
    // With 100 others, 90 visible tags pass and 89 throw, as a crowd without tags would make the
    // ratio meaningless.
    if (shown < Others * 9 / 10)
        throw Error("Only {} of the {} name tags show", shown, Others);
    const double p99Alone = Percentile(alone, 0.99), p99Among = Percentile(among, 0.99);
    fmt::print("(p99 frame {:.1f} ms alone and {:.1f} ms among {} players, {} of whose tags show; medians {:.1f} and "
               "{:.1f} ms)\n",
               p99Alone * 1000, p99Among * 1000, Others, shown, Percentile(alone, 0.5) * 1000,
               Percentile(among, 0.5) * 1000);
    ReportAtMost("client.players_p99_ratio", p99Among / p99Alone, 1.5);
}

const Benchmark s_Players("client.players", Players);

} // namespace
} // namespace Drovik::Bench
