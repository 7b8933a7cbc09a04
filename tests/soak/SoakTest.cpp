#include "Legs.h"
#include "Memory.h"
#include "Places.h"
#include "engine/base/Text.h"
#include "sandbox/server/SyncRecords.h"
#include "sandbox/server/VehicleModels.h"
#include "tests/harness/RealClients.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LossyProxy.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <csignal>

namespace Drovik::Soak {
namespace {

using namespace Sandbox;
using namespace std::chrono_literals;
using Testing::Process;
using Testing::WaitFor;

constexpr int BotCount = 50;
constexpr double DefaultMinutes = 10;
/// How often each page is sent a numbered message, and the harness looks at the clock.
constexpr auto Beat = 250ms;
/// Of the tone in the microphones; after it they hear silence, which goes out too.
constexpr int MicrophoneSeconds = 30;
/// Memory is sampled this often, which is enough for a line through a minute's samples to see through their noise.
constexpr int SampleSeconds = 2;
constexpr int ReportSeconds = 10;
static_assert(WarmUpSeconds == WarmUpMinutes * 60, "memory is judged once every leg has been played");
/// The second of a leg in which the vehicle of the one before is taken away, once its driver has got out.
constexpr int VehicleRemovalSecond = 3;
/// How long the players may stand still at the end before their clients must agree on where everyone is.
constexpr auto SettleTime = 20s;

/// What a client prints when something went wrong: logged errors, and the sanitizers' reports.
constexpr std::string_view Problems[]{"[Error]",          "[Exception]",   "[Assert]",
                                      "AddressSanitizer", "LeakSanitizer", "runtime error:"};

/// Of game time, which is real time here; SOAK_MINUTES sets it.
double Minutes() {
    const char* set = std::getenv("SOAK_MINUTES");
    return set ? ParseNumber<double>(set).value_or(DefaultMinutes) : DefaultMinutes;
}

/// Numbers that should arrive 0, 1, 2... once each and in order.
struct Tally {
    int64_t Count = 0;
    std::vector<int64_t> Wrong; ///< those that came out of turn

    void Receive(int64_t number) {
        if (number != Count)
            Wrong.push_back(number);
        ++Count;
    }
};

/// The page's side of the tallies: what the server sends it, and a number of its own five times a second.
constexpr std::string_view PageTally = R"(
window.soak = {arrived: 0, wrong: [], sent: 0};
window.soakArrive = number => { if (number !== soak.arrived) soak.wrong.push(number); ++soak.arrived; };
soak.sending = setInterval(() => callServer(JSON.stringify(['tally', soak.sent++])), 200);
)";

size_t CountOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// The lines of a client's output that report a problem.
std::vector<std::string> ProblemLines(std::string_view output) {
    std::vector<std::string> lines;
    for (const std::string_view line : Text::Split(output, '\n'))
        if (std::ranges::any_of(Problems,
                                [&](std::string_view problem) { return line.find(problem) != std::string_view::npos; }))
            lines.emplace_back(line);
    return lines;
}

/// The kinds of warning that a client's output holds, each once.
std::set<std::string> Warnings(std::string_view output) {
    std::set<std::string> warnings;
    constexpr std::string_view Start = "[Warning] ";
    for (const std::string_view line : Text::Split(output, '\n'))
        if (line.starts_with(Start))
            warnings.emplace(line.substr(Start.size()));
    return warnings;
}

int64_t FamilyKilobytes(const Process& process) {
    int64_t total = 0;
    for (const int member : process.Family())
        total += ResidentKilobytes(member).value_or(0);
    return total;
}

/// The server, 50 bots and two real clients, each a process with the real page, over a network that loses a fifth of
/// the datagrams, lags them by 100 ms and shuffles them.
class Soak : public testing::Test {
protected:
    Soak() {
        Testing::RouteClientsTo(m_Servers, m_Proxy.Port());
        for (int number = 1; number <= BotCount; ++number)
            m_Server.AddBot(fmt::format("Bot_{}", number));
        m_Server.On(Custom::ScriptingEvent, [this](Sandbox::Player& from, Reader& in) { Heard(from, in); });
        m_Server.On(Packet::DriverSync, [this](Sandbox::Player& from, Reader& in) {
            if (const auto vehicle = m_Server.Vehicles.find(DriverRecord::Read(in).VehicleId);
                vehicle != m_Server.Vehicles.end())
                m_Driven[from.Id].insert(vehicle->second.Model);
        });
        m_Server.On(Packet::BulletSync, [this](Sandbox::Player& from, Reader&) { ++m_Shots[from.Id]; });
        m_Server.On(Custom::VoiceChat, [this](Sandbox::Player& from, Reader&) { ++m_Spoken[from.Id]; });
        m_Server.Start();
    }

    /// The value of an expression in a player's page; question and answer both cross the bad network.
    Json Ask(Pilot& pilot, std::string_view expression) {
        {
            const auto lock = m_Server.Lock();
            m_Answers.erase(pilot.Player());
        }
        pilot.RunScript(fmt::format("callServer(JSON.stringify(['answer', {}]))", expression));
        Json answer;
        WaitFor([&] {
            const auto lock = m_Server.Lock();
            const auto found = m_Answers.find(pilot.Player());
            if (found != m_Answers.end())
                answer = found->second;
            return found != m_Answers.end();
        });
        return answer;
    }

    /// Where a client sees everyone, as soon as it has answered the signal.
    Places AskPlaces(Process& client) {
        const size_t before = CountOf(client.Output(), "Places: ");
        client.Signal(SIGUSR2);
        WaitFor([&] { return CountOf(client.Output(), "Places: ") > before; });
        return LastPlaces(client.Output()).value_or(Places());
    }

    /// Where the server last heard that the player is, on the wire.
    std::string PlaceOf(const Pilot& pilot) {
        const auto lock = m_Server.Lock();
        const Sandbox::Player* player = m_Server.FindEntered(pilot.Player());
        return player
                   ? fmt::format("({:.0f}, {:.0f}, {:.0f})", player->Position.x, player->Position.y, player->Position.z)
                   : "nowhere";
    }

    /// What the player has done, as the server saw it.
    std::string Deeds(PlayerId player) {
        const auto lock = m_Server.Lock();
        return fmt::format("drove {}; fired {} shots; spoke {} voice packets", fmt::join(m_Driven[player], ", "),
                           m_Shots[player], m_Spoken[player]);
    }

    Tally FromPage(PlayerId player) {
        const auto lock = m_Server.Lock();
        return m_FromPages[player];
    }

    Testing::LogCapture m_ServerLog; ///< first, to hear all that the server says
    // What the server's handlers keep, before the server, whose thread they run on.
    std::map<PlayerId, Tally> m_FromPages;
    std::map<PlayerId, Json> m_Answers;
    std::map<PlayerId, std::set<int32_t>> m_Driven; ///< the models of the vehicles that each has sent records of
    std::map<PlayerId, int> m_Shots;
    std::map<PlayerId, int> m_Spoken; ///< voice packets
    Testing::TestSandbox m_Servers{{.Password = "secret", .Record = false}};
    GameServer& m_Server = m_Servers.Game();
    Testing::LossyProxy m_Proxy{m_Server.Port()};

private:
    /// On the server's thread.
    void Heard(const Sandbox::Player& from, Reader& in) {
        in.I32(); // the kind of event
        const Json call = ParseJson(in.Str32());
        const std::string kind = As<std::string>(call.at(0));
        if (kind == "tally")
            m_FromPages[from.Id].Receive(As<int64_t>(call.at(1)));
        else if (kind == "answer")
            m_Answers[from.Id] = call.at(1);
    }
};

TEST_F(Soak, PlayersWalkFightDriveAndSwimOverABadNetwork) {
    const double minutes = Minutes();
    fmt::print("Soaking for {} minutes with {} bots\n", minutes, BotCount);
    // What the players say into their microphones: a tone that rises and falls, and then silence, which is sent too.
    const Testing::TempFolder folder;
    std::string tone;
    for (int sample = 0; sample < MicrophoneSeconds * 48000; ++sample) {
        const auto value = static_cast<int16_t>(8000 * std::sin(sample * (0.05 + 0.03 * std::sin(sample * 1e-4))));
        tone.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    Files::Write(folder / "microphone.raw", tone);
    const std::vector<std::string> microphone{"SDL_AUDIODRIVER=disk",
                                              "SDL_DISKAUDIOFILEIN=" + (folder / "microphone.raw").string()};
    Process clients[]{Testing::LaunchLoggingIn(m_Servers, "Ann", microphone),
                      Testing::LaunchLoggingIn(m_Servers, "Boris", microphone)};
    Pilot pilots[]{{m_Server, Testing::AwaitPlaying(m_Server, "Ann"), Vector3(0, 0, 0)},
                   {m_Server, Testing::AwaitPlaying(m_Server, "Boris"), Vector3(4, 3, 0)}};
    for (Pilot& pilot : pilots) {
        pilot.Prepare();
        pilot.RunScript(PageTally);
    }

    const std::vector<Leg>& legs = Legs();
    // The second player starts half way round, so that the two are seldom at one place.
    const auto momentOf = [&](size_t pilot, int second) { return MomentOf(pilot * legs.size() / 2, second); };
    int64_t sentToPages[std::size(pilots)]{};
    std::vector<MemorySample> memory[std::size(clients) + 1]; // the clients', and the server's in this process
    const auto start = std::chrono::steady_clock::now();
    const int beats = static_cast<int>(minutes * 60s / Beat);
    for (int beat = 0; beat < beats; ++beat) {
        // The soak keeps to real time: that is what the clients play in.
        std::this_thread::sleep_until(start + beat * Beat);
        for (size_t index = 0; index < std::size(pilots); ++index)
            pilots[index].RunScript(fmt::format("soakArrive({})", sentToPages[index]++));
        constexpr int BeatsASecond = 1s / Beat;
        if (beat % BeatsASecond != 0)
            continue;
        const int second = beat / BeatsASecond;
        for (size_t index = 0; index < std::size(pilots); ++index) {
            const Moment now = momentOf(index, second);
            if (now.Second == 0) {
                if (second > 0)
                    momentOf(index, second - 1).Current.End(pilots[index]);
                now.Current.Begin(pilots[index]);
            }
            if (now.Second == VehicleRemovalSecond)
                pilots[index].RemoveLeftVehicles();
            now.Current.EverySecond(pilots[index], now.Second);
        }
        for (Process& client : clients)
            ASSERT_FALSE(client.ExitCode()) << client.Output();
        if (second % SampleSeconds == 0) {
            const double minute = second / 60.0;
            for (size_t index = 0; index < std::size(clients); ++index)
                memory[index].push_back({minute, FamilyKilobytes(clients[index])});
            memory[std::size(clients)].push_back({minute, ResidentKilobytes(getpid()).value_or(0)});
            if (second % ReportSeconds == 0)
                fmt::print("{:5.2f} min: {} at {} and {} at {}; resident {} / {} / {} MB\n", minute,
                           momentOf(0, second).Current.Name, PlaceOf(pilots[0]), momentOf(1, second).Current.Name,
                           PlaceOf(pilots[1]), memory[0].back().Kilobytes / 1024, memory[1].back().Kilobytes / 1024,
                           memory[2].back().Kilobytes / 1024);
            std::fflush(stdout);
        }
    }
    const int lastSecond = beats / static_cast<int>(1s / Beat);
    for (size_t index = 0; index < std::size(pilots); ++index) {
        momentOf(index, lastSecond).Current.End(pilots[index]);
        pilots[index].RunScript("clearInterval(soak.sending)");
        pilots[index].Teleport(Vector3(0, 0, 11));
    }

    // Every reliable message arrived once and in order, both ways.
    for (size_t index = 0; index < std::size(pilots); ++index) {
        Pilot& pilot = pilots[index];
        WaitFor([&] { return As<int64_t>(Ask(pilot, "soak.arrived")) >= sentToPages[index]; });
        EXPECT_EQ(As<int64_t>(Ask(pilot, "soak.arrived")), sentToPages[index]);
        EXPECT_EQ(ToText(Ask(pilot, "soak.wrong")), "[]");
        const auto sentByPage = As<int64_t>(Ask(pilot, "soak.sent"));
        WaitFor([&] { return FromPage(pilot.Player()).Count >= sentByPage; });
        EXPECT_EQ(FromPage(pilot.Player()).Count, sentByPage);
        EXPECT_THAT(FromPage(pilot.Player()).Wrong, testing::IsEmpty());
        fmt::print("{}: {} messages to the page and {} from it; {}\n", pilot.Player(), sentToPages[index], sentByPage,
                   Deeds(pilot.Player()));
        pilot.RemoveLeftVehicles();
    }

    // Someone drove every kind of vehicle.
    std::set<int32_t> driven;
    {
        const auto lock = m_Server.Lock();
        for (const auto& [player, models] : m_Driven)
            if (std::ranges::any_of(pilots, [&](const Pilot& pilot) { return pilot.Player() == player; }))
                driven.insert(models.begin(), models.end());
    }
    for (const VehicleModel& model : VehicleModels::All)
        if (IsDriven(model.Id))
            EXPECT_TRUE(driven.contains(model.Id)) << "nobody drove a " << model.Id;
    for (const Pilot& pilot : pilots) {
        const auto lock = m_Server.Lock();
        EXPECT_GT(m_Spoken[pilot.Player()], 0) << "player " << pilot.Player() << " never spoke";
    }

    // Standing still, both clients see everyone where the other does.
    Places seen[std::size(clients)];
    std::vector<Gap> gaps;
    const auto settled = std::chrono::steady_clock::now() + SettleTime;
    do {
        for (size_t index = 0; index < std::size(clients); ++index)
            seen[index] = AskPlaces(clients[index]);
        gaps = Disagreements(seen[0], seen[1]);
    } while (!gaps.empty() && std::chrono::steady_clock::now() < settled);
    for (const Pilot& pilot : pilots)
        for (const Places& places : seen)
            EXPECT_TRUE(places.contains(pilot.Player())) << "player " << pilot.Player();
    size_t common = 0;
    float widest = 0;
    for (const auto& [id, place] : seen[0]) {
        if (const auto other = seen[1].find(id); other != seen[1].end()) {
            ++common;
            widest = std::max(widest, Math::Distance(place, other->second));
        }
    }
    fmt::print("Both clients see {} players; the widest gap between their views is {:.2f} m\n", common, widest);
    for (const Gap& gap : gaps)
        ADD_FAILURE() << "The clients see player " << gap.Player << ' ' << gap.Horizontal << " m apart across and "
                      << gap.Vertical << " m up and down";

    // Memory stays flat.
    const char* owners[]{"Ann's client", "Boris's client", "the server"};
    for (size_t index = 0; index < std::size(memory); ++index) {
        if (const std::optional<double> growth = GrowthPerMinute(memory[index])) {
            const double allowed = AllowedGrowthPerMinute(memory[index].back().Minute);
            fmt::print("{} grew by {:.2f}% a minute after the first, of {:.2f}% allowed\n", owners[index],
                       *growth * 100, allowed * 100);
            EXPECT_LT(*growth, allowed) << owners[index];
        } else {
            fmt::print("{}: too short a run to judge its memory\n", owners[index]);
        }
    }

    // Nobody logged an error, and both clients leave cleanly.
    for (size_t index = 0; index < std::size(clients); ++index) {
        pilots[index].Say("/q");
        EXPECT_EQ(clients[index].Wait(), 0);
        EXPECT_THAT(ProblemLines(clients[index].Output()), testing::IsEmpty()) << owners[index];
        const std::set<std::string> warnings = Warnings(clients[index].Output());
        fmt::print("{} warned of {} things{}{}\n", owners[index], warnings.size(), warnings.empty() ? "" : ":\n  ",
                   fmt::join(warnings, "\n  "));
    }
    EXPECT_THAT(m_ServerLog.Take(), testing::IsEmpty());
}

} // namespace
} // namespace Drovik::Soak
