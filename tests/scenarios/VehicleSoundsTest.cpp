#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "game/data/configs/GroundMaterial.h"
#include "game/players/abilities/Drive.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/sound/EngineSound.h"
#include "game/vehicles/sound/WheelSounds.h"
#include "tests/harness/PlayTest.h"
#include "tests/support/Obstacles.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <numbers>

namespace Drovik::Players {
namespace {

using namespace Sandbox;
using namespace Vehicles;

constexpr int Saloon = 400;
constexpr int FrameSamples = static_cast<int>(Engine::Audio::LoopbackRate * Testing::ManualScene::FrameTime);
constexpr int WindowFrames = 16; ///< a quarter of a second

/// What was heard, written as a 16-bit stereo WAV file and measured by `sox` in stretches of it. Where there is no
/// `sox` on the path, `IsAvailable` is false and a test skips its part.
class SoxMeasure {
public:
    SoxMeasure(std::span<const Vector2> samples, int rate) : m_Rate(rate), m_File(m_Folder / "heard.wav") {
        std::string bytes = Header(samples.size());
        for (const Vector2& frame : samples) {
            for (const float value : {frame.x, frame.y})
                Append(bytes, static_cast<int16_t>(std::lround(std::clamp(value, -1.f, 1.f) * 32767)));
        }
        Files::Write(m_File, bytes);
    }

    static bool IsAvailable() {
        static const bool s_Available = Testing::Process({"sox", "--version"}).Wait() == 0;
        return s_Available;
    }

    /// Root-mean-square amplitude of one channel (1 left, 2 right) between two sample frames, after `effects`.
    float Rms(size_t first, size_t count, int channel, std::vector<std::string> effects = {}) const {
        effects.emplace_back("stat");
        const std::string output = Run(first, count, channel, effects);
        const size_t at = output.find("RMS     amplitude:");
        EXPECT_NE(at, std::string::npos) << output;
        return at == std::string::npos ? 0 : std::stof(output.substr(at + 18));
    }

    /// Power-weighted mean frequency of the left channel between `low` and `high` Hz, from sox's spectrum.
    float MeanHertz(size_t first, size_t count, float low, float high) const {
        std::istringstream lines(Run(first, count, 1, {"stat", "-freq"}));
        std::map<float, float> power; // summed over the spectrum's blocks, by frequency
        float hertz = 0, value = 0;
        std::string line;
        while (std::getline(lines, line)) {
            if (std::sscanf(line.c_str(), "%f %f", &hertz, &value) == 2 && hertz >= low && hertz <= high)
                power[hertz] += value;
        }
        float weighted = 0, total = 0;
        for (const auto& [at, sum] : power) {
            weighted += at * sum;
            total += sum;
        }
        return total > 0 ? weighted / total : 0;
    }

private:
    static void Append(std::string& bytes, auto value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }

    std::string Header(size_t frames) const {
        constexpr uint16_t Channels = 2, Bits = 16, FrameBytes = Channels * Bits / 8;
        const auto data = static_cast<uint32_t>(frames * FrameBytes);
        std::string bytes = "RIFF";
        Append(bytes, uint32_t{36} + data);
        bytes += "WAVEfmt ";
        Append(bytes, uint32_t{16});
        Append(bytes, uint16_t{1}); // integer samples
        Append(bytes, Channels);
        Append(bytes, static_cast<uint32_t>(m_Rate));
        Append(bytes, static_cast<uint32_t>(m_Rate * FrameBytes));
        Append(bytes, FrameBytes);
        Append(bytes, Bits);
        bytes += "data";
        Append(bytes, data);
        return bytes;
    }

    /// sox's report on one channel of a stretch, put through `effects`.
    std::string Run(size_t first, size_t count, int channel, const std::vector<std::string>& effects) const {
        std::vector<std::string> command{"sox",   m_File.string(),           "-n",
                                         "trim",  fmt::format("{}s", first), fmt::format("{}s", count),
                                         "remix", std::to_string(channel)};
        command.insert(command.end(), effects.begin(), effects.end());
        Testing::Process sox(std::move(command));
        EXPECT_EQ(sox.Wait(), 0) << sox.Output();
        return sox.Output();
    }

    int m_Rate;
    Testing::TempFolder m_Folder;
    Path m_File;
};

constexpr const char* NoSox = "sox is missing (scripts/setup installs it): what was heard is measured in code only";

/// Power of one frequency in a stretch of the left channel.
float PowerAt(std::span<const Vector2> samples, float hertz) {
    const float step = 2 * std::numbers::pi_v<float> * hertz / Engine::Audio::LoopbackRate;
    float re = 0, im = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        re += samples[i].x * std::cos(step * static_cast<float>(i));
        im += samples[i].x * std::sin(step * static_cast<float>(i));
    }
    return (re * re + im * im) / static_cast<float>(samples.size() * samples.size());
}

/// Where the engine's firing sits: the power-weighted mean of its band, so that layers handing over move it smoothly.
float EngineHertz(std::span<const Vector2> samples) {
    constexpr float Low = 20, High = 400, Step = 2;
    float weighted = 0, total = 0;
    for (float hertz = Low; hertz <= High; hertz += Step) {
        const float power = PowerAt(samples, hertz);
        weighted += power * hertz;
        total += power;
    }
    return total > 0 ? weighted / total : 0;
}

/// The strongest tone where a tyre squeals.
float SquealPower(std::span<const Vector2> samples) {
    float loudest = 0;
    for (float hertz = 850; hertz <= 1000; hertz += 5)
        loudest = std::max(loudest, PowerAt(samples, hertz));
    return loudest;
}

/// What the car was doing in one frame, beside what was heard in it.
struct Moment {
    int Gear = 0;
    bool IsShifting = false;
    float Load = 0;
    bool Squeals = false;
    bool MaxRpmPlays = false;
};

/// The player drives a car, and what the client plays is rendered through the loopback device frame by frame.
class VehicleSounds : public Testing::PlayTest {
protected:
    VehicleSounds() {
        Engine::Audio::OpenLoopback();
        LaunchAndSpawn({17, 10, 0});
        Send(Rules::VehicleAdd(1, {Saloon, Swapped(Vector3(20, 10.3f, 0)), 0}));
        RunUntil([] { return VehiclesPool::Get(1) && !VehiclesPool::Get(1)->IsFreezed(); });
        m_Car = VehiclesPool::Get<Automobile>(1);
        Send(Message(Rpc::PutPlayerInVehicle).U16(1).U8(0));
        RunUntil([this] { return m_Car->Driver() != nullptr; });
        m_Car->SetEngineState(true);
        Record(1);
        m_Heard.clear();
        m_Moments.clear();
    }

    void Record(float seconds) {
        for (float time = 0; time < seconds; time += FrameTime)
            RecordFrame();
    }

    /// False if it never came within a minute.
    bool RecordUntil(const std::function<bool()>& condition) {
        for (float time = 0; time < 60; time += FrameTime) {
            RecordFrame();
            if (condition())
                return true;
        }
        return false;
    }

    void RecordFrame() {
        RunFrame();
        const std::vector<Vector2> output = Engine::Audio::Render(FrameSamples);
        m_Heard.insert(m_Heard.end(), output.begin(), output.end());
        const WheeledVehiclePhysics& physics = m_Car->Physics();
        m_Moments.push_back({physics.Transmission()->Gear(), physics.Transmission()->IsGearChanging(),
                             physics.Engine()->Load(), m_Car->Object().Get<WheelSounds>()->SkidSource() != nullptr,
                             Sound().Layer(EngineSoundType::MaxRPM) != nullptr});
    }

    const EngineSound& Sound() const { return *m_Car->Object().Get<EngineSound>(); }

    /// Holds the brake until the car stands.
    void Stop() {
        SetKey("space", true);
        RunUntil([&] { return m_Car->Speed() < 0.1f; });
        SetKey("space", false);
    }

    /// The quarter second that ends with frame `last`.
    std::span<const Vector2> WindowEndingAt(size_t last) const {
        const size_t first = last + 1 - WindowFrames;
        return std::span(m_Heard).subspan(first * FrameSamples, WindowFrames * FrameSamples);
    }

    /// What was heard so far, for sox; null, with the test skipped from here, without sox.
    std::unique_ptr<SoxMeasure> Measured() const {
        if (!SoxMeasure::IsAvailable())
            return nullptr;
        return std::make_unique<SoxMeasure>(m_Heard, Engine::Audio::LoopbackRate);
    }

    /// The first sample frame of the quarter second that ends with frame `last`.
    static size_t WindowStart(size_t last) { return (last + 1 - WindowFrames) * FrameSamples; }
    static constexpr size_t WindowSamples = WindowFrames * FrameSamples;

    Automobile* m_Car = nullptr;
    std::vector<Vector2> m_Heard;
    std::vector<Moment> m_Moments;
};

TEST_F(VehicleSounds, TheEnginesPitchRisesWithItsRevolutionsAndDropsAtAnUpshift) {
    SetKey("w", true);
    Record(0.25f);
    RecordFrame();
    ASSERT_TRUE(RecordUntil([&] { return m_Moments.back().Gear >= 2 && !m_Moments.back().IsShifting; }));
    Record(0.25f);
    SetKey("w", false);

    const auto shift = std::ranges::find_if(m_Moments, [](const Moment& moment) { return moment.IsShifting; });
    ASSERT_NE(shift, m_Moments.end());
    const size_t shiftStart = shift - m_Moments.begin();
    ASSERT_GE(shiftStart, 2 * WindowFrames) << "the first gear is revved for a while";
    const auto shiftEnd = std::find_if(shift, m_Moments.end(), [](const Moment& moment) { return !moment.IsShifting; });
    const size_t afterShift = shiftEnd - m_Moments.begin() + WindowFrames - 1;
    ASSERT_LT(afterShift, m_Moments.size());

    const float early = EngineHertz(WindowEndingAt(WindowFrames - 1));
    const float revved = EngineHertz(WindowEndingAt(shiftStart - 1));
    const float shifted = EngineHertz(WindowEndingAt(afterShift));
    EXPECT_LT(m_Moments[WindowFrames - 1].Load, m_Moments[shiftStart - 1].Load);
    EXPECT_GT(revved, early * 1.2f) << "early " << early << " Hz, revved " << revved << " Hz";
    EXPECT_LT(shifted, revved * 0.9f) << "revved " << revved << " Hz, after the upshift " << shifted << " Hz";
    EXPECT_GT(m_Moments[afterShift].Gear, m_Moments[shiftStart - 1].Gear);
    EXPECT_TRUE(std::ranges::none_of(m_Moments, &Moment::MaxRpmPlays)) << "the top layer is never played";

    const auto sox = Measured();
    if (!sox)
        GTEST_SKIP() << NoSox;
    const auto hertz = [&](size_t last) { return sox->MeanHertz(WindowStart(last), WindowSamples, 20, 400); };
    const float soxEarly = hertz(WindowFrames - 1), soxRevved = hertz(shiftStart - 1), soxShifted = hertz(afterShift);
    EXPECT_GT(soxRevved, soxEarly * 1.2f) << "sox: early " << soxEarly << " Hz, revved " << soxRevved << " Hz";
    EXPECT_LT(soxShifted, soxRevved * 0.9f) << "sox: revved " << soxRevved << " Hz, shifted " << soxShifted << " Hz";
}

TEST_F(VehicleSounds, LettingOffTheGasFadesToTheOffLoadVolumeAndOnlyReverseGearPlaysTheReverseLayer) {
    SetKey("w", true);
    RunUntil([&] { return Sound().ThrottleLoad() > 0.99f; });
    const float onLoad = Sound().ThrottleVolumeMultiplier();
    EXPECT_EQ(Sound().Layer(EngineSoundType::Reverse), nullptr);
    SetKey("w", false);
    // Off the pedal it falls by a factor e in a tenth of a second: by 0.36 over six frames of 1/64 s.
    RunFor(6 * FrameTime);
    const float released = Sound().ThrottleLoad();
    EXPECT_GT(released, 0.3f);
    EXPECT_LT(released, 0.5f);
    RunFor(6 * FrameTime);
    EXPECT_NEAR(Sound().ThrottleLoad() / released, 0.36f, 0.02f);
    RunFor(0.5f);
    EXPECT_LT(Sound().ThrottleLoad(), 0.01f);
    EXPECT_LT(Sound().ThrottleVolumeMultiplier(), onLoad);

    Stop();
    SetKey("s", true);
    RunUntil([&] { return m_Car->Physics().Transmission()->GearRatio() < 0 && Sound().ThrottleLoad() > 0.99f; });
    RunFor(0.25f);
    const Engine::AudioSource* reverse = Sound().Layer(EngineSoundType::Reverse);
    ASSERT_NE(reverse, nullptr);
    EXPECT_TRUE(reverse->IsPlaying());
    // The reverse layer's curve is flat: half of an ordinary layer at full curve.
    EXPECT_NEAR(reverse->Volume, 0.175f * Sound().ThrottleVolumeMultiplier(), 0.01f);
    SetKey("s", false);

    Stop();
    SetKey("w", true);
    RunUntil([&] { return m_Car->Physics().Transmission()->GearRatio() > 0; });
    RunFrame();
    EXPECT_EQ(Sound().Layer(EngineSoundType::Reverse), nullptr) << "destroyed in a forward gear";
    SetKey("w", false);
}

TEST_F(VehicleSounds, ASoftGroundRollsUnderTheWheelsOnItAndFallsSilentTheFrameTheyLeaveIt) {
    constexpr std::string_view Grass = "Assets/Configs/Surfaces/Grass.asset",
                               Rolling = "Assets/Sounds/Vehicle/Ground/Grass.wav";
    const Vector3 at = m_Car->Object().Position();
    Testing::AddBox({at.x, 10, at.z}, {4, 0.04f, 4}).Object().Add<GroundMaterialPreset>(Grass);
    const WheelSounds& wheels = *m_Car->Object().Get<WheelSounds>();
    const auto onGrass = [&] {
        return std::ranges::any_of(m_Car->Physics().Wheels(), [](const WheelPhysics* wheel) {
            return wheel->IsGrounded() && wheel->GroundMaterial() && !wheel->GroundMaterial()->Sound.empty();
        });
    };
    RunUntil(onGrass);
    EXPECT_EQ(wheels.GroundSource(std::string(Rolling)), nullptr) << "silent while it stands";

    SetKey("w", true);
    int rolled = 0, played = 0, leftIt = 0;
    for (float time = 0; time < 20 && leftIt < 8; time += FrameTime) {
        RunFrame();
        const Engine::AudioSource* source = wheels.GroundSource(std::string(Rolling));
        if (!onGrass())
            EXPECT_FALSE(source) << "no wheel on the grass any more, after " << rolled << " frames on it";
        else if (m_Car->Speed() > 0.5f)
            EXPECT_TRUE(source) << "rolling on the grass";
        // Its clip is loaded, on a worker, when the ground is first driven on; the loop plays once it is there.
        if (source && source->Clip())
            EXPECT_TRUE(source->IsPlaying());
        rolled += source ? 1 : 0;
        played += source && source->IsPlaying() ? 1 : 0;
        leftIt += rolled && !onGrass() ? 1 : 0;
    }
    SetKey("w", false);
    EXPECT_GT(rolled, 4);
    EXPECT_GT(played, 0) << "it was heard";
    EXPECT_EQ(leftIt, 8) << "it drove off the grass";
}

TEST_F(VehicleSounds, ASkidAddsASquealThatEndsWithIt) {
    SetKey("w", true);
    Record(3);
    const size_t cruising = m_Moments.size() - 1;
    EXPECT_FALSE(m_Moments[cruising].Squeals);
    SetKey("w", false);
    SetKey("a", true);
    SetKey("space", true);
    ASSERT_TRUE(RecordUntil([&] { return m_Moments.back().Squeals; }));
    Record(0.5f);
    const size_t skidding = m_Moments.size() - 1;
    ASSERT_TRUE(m_Moments[skidding].Squeals);
    SetKey("a", false);
    ASSERT_TRUE(RecordUntil([&] { return m_Car->Speed() < 0.1f; }));
    SetKey("space", false);
    Record(0.5f);
    const size_t stopped = m_Moments.size() - 1;
    EXPECT_FALSE(m_Moments[stopped].Squeals);

    const float before = SquealPower(WindowEndingAt(cruising)), during = SquealPower(WindowEndingAt(skidding)),
                after = SquealPower(WindowEndingAt(stopped));
    EXPECT_GT(during, 4 * before) << "before " << before << ", during " << during;
    EXPECT_GT(during, 4 * after) << "after " << after << ", during " << during;

    const auto sox = Measured();
    if (!sox)
        GTEST_SKIP() << NoSox;
    const auto squeal = [&](size_t last) {
        return sox->Rms(WindowStart(last), WindowSamples, 1, {"sinc", "850-1000"});
    };
    const float soxBefore = squeal(cruising), soxDuring = squeal(skidding), soxAfter = squeal(stopped);
    EXPECT_GT(soxDuring, 2 * soxBefore) << "sox: before " << soxBefore << ", during " << soxDuring;
    EXPECT_GT(soxDuring, 2 * soxAfter) << "sox: after " << soxAfter << ", during " << soxDuring;
}

/// The listener stands still beside the road while the idling car goes by, 8 m in front of it, from its left to its
/// right: heard first on the left, then on the right, and loudest as it passes.
TEST_F(VehicleSounds, ACarPassingFromLeftToRightIsPannedSoAndFadesWithDistance) {
    if (!SoxMeasure::IsAvailable())
        GTEST_SKIP() << NoSox;
    constexpr float Reach = 30, Ahead = 8, Seconds = 3;
    const Vector3 car = m_Car->Object().Position();
    // The camera carries the ears. Looking north at the car, it steps the other way to make the car pass.
    const auto listenFrom = [&](float across) {
        const Vector3 at = car + Vector3(across, 1.5f, -Ahead);
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(at)));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(at + Vector3(0, 0, Ahead))));
    };
    listenFrom(0);
    Record(0.25f);
    const Engine::SceneObject& ears = Engine::Camera::Main()->Object();
    const float rightward = Math::Dot(ears.Right(), Vector3(1, 0, 0)) > 0 ? 1 : -1;
    listenFrom(rightward * Reach);
    Record(0.5f);
    m_Heard.clear();
    m_Moments.clear();
    const int frames = static_cast<int>(Seconds / FrameTime);
    for (int frame = 0; frame < frames; ++frame) {
        // From the car's being Reach to the listener's left to Reach to its right.
        listenFrom(rightward * Reach * (1 - 2 * static_cast<float>(frame) / static_cast<float>(frames - 1)));
        RecordFrame();
    }
    const auto sox = Measured();
    const auto energy = [&](size_t last, int channel) { return sox->Rms(WindowStart(last), WindowSamples, channel); };
    // Windows that end a quarter, a half and three quarters of the way: the car 15 m to the left, in front, and 15 m
    // to the right; and the first and the last, 30 m off on either side.
    const size_t quarter = frames / 4 + WindowFrames / 2, middle = frames / 2 + WindowFrames / 2,
                 threeQuarters = 3 * frames / 4 + WindowFrames / 2, first = WindowFrames - 1, last = frames - 1;
    EXPECT_GT(energy(quarter, 1), 1.5f * energy(quarter, 2)) << "heard on the left while it is there";
    EXPECT_GT(energy(threeQuarters, 2), 1.5f * energy(threeQuarters, 1)) << "and on the right";
    const auto both = [&](size_t window) { return energy(window, 1) + energy(window, 2); };
    const float near = both(middle), farLeft = both(first), farRight = both(last);
    EXPECT_GT(near, 1.5f * farLeft) << "louder near, " << near << ", than " << Reach << " m off, " << farLeft;
    EXPECT_GT(near, 1.5f * farRight) << "louder near, " << near << ", than " << Reach << " m off, " << farRight;
}

} // namespace
} // namespace Drovik::Players
