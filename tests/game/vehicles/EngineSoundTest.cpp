/*
 * Drives the chat commands that change a vehicle's engine sound, with the player seated in a
 * running car on a test server. The commands write to the definition of the car's model, and the
 * sound component on the car then rebuilds its layers over the following frames, so the tests wait
 * for layers to go or appear instead of expecting them at once. The last test saves the settings
 * to the editable vehicle file and looks at how that file was replaced.
 */
#include "game/vehicles/sound/EngineSound.h"

#include "engine/base/Json.h"
#include "game/core/Config.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "tests/harness/VehicleTest.h"

namespace Drovik::Vehicles {
namespace {

using namespace Sandbox;

// The model's number, which is also the key of its entry in the saved file.
constexpr int Saloon = 400;

/// The player sits at the wheel of a running saloon, whose engine plays.
class EngineSounds : public Testing::VehicleTest {
protected:
    EngineSounds() {
        Client().Spawn(Servers.Game(), {17, 10, 0});
        m_Car = &Place<Automobile>(1, {.Model = Saloon, .Position = {20, 0, 10.3f}});
        // Vehicle 1 is the car placed above, and seat 0 is the wheel. The message takes effect
        // only some frames later, hence the wait.
        Send(Message(Rpc::PutPlayerInVehicle).U16(1).U8(0));
        RunUntil([] { return Players::PlayersPool::LocalPlayer().Vehicle.Get() != nullptr; });
        m_Car->SetEngineState(true);
        // The layers come some time after the engine starts; a test that began sooner would find
        // none.
        RunUntil([this] { return Sound().Layer(EngineSoundType::Idle) != nullptr; });
    }

    EngineSound& Sound() const { return *m_Car->Object().Get<EngineSound>(); }
    VehicleDefinition& Model() const { return *DefinitionDatabase::Get<VehicleDefinition>(Saloon); }

    /// The sources of every layer that plays now.
    std::vector<Engine::Ref<Engine::AudioSource>> Layers() const {
        // These references turn false once their source is destroyed, which is how a test sees an
        // old layer go. Plain pointers would be left dangling.
        std::vector<Engine::Ref<Engine::AudioSource>> layers;
        // Walks the types by number up to Reverse, and skips those that have no layer at the
        // moment.
        for (int type = 0; type <= static_cast<int>(EngineSoundType::Reverse); ++type) {
            if (Engine::AudioSource* layer = Sound().Layer(static_cast<EngineSoundType>(type)))
                layers.emplace_back(layer);
        }
        return layers;
    }

    static void Say(std::initializer_list<std::string_view> words, void (*command)(std::span<const std::string_view>)) {
        // The command gets only a view of the words, so the vector has to live until the call
        // returns. The first word is the command's own name, as in a typed line.
        const std::vector<std::string_view> line(words);
        command(line);
    }

    Automobile* m_Car = nullptr;
};

TEST_F(EngineSounds, AnotherGroupStopsEveryLayerOfTheOldOneBeforeItsOwnPlay) {
    const std::vector<Engine::Ref<Engine::AudioSource>> before = Layers();
    ASSERT_FALSE(before.empty());
    // Kept only to compare addresses; the old clip is not read through it.
    const Engine::AudioClip* oldIdle = Sound().Layer(EngineSoundType::Idle)->Clip().get();
    Say({"/engine_sound", "Truck"}, &EngineSound::ChangeEngineSound);
    EXPECT_EQ(Model().EngineSound.Group, "Truck");
    // First the old layers must all be gone, and only then is the new idle waited for. Otherwise
    // the old idle could be taken for the truck's.
    RunUntil([&] { return std::ranges::none_of(before, [](const auto& layer) { return bool(layer); }); });
    RunUntil([this] { return Sound().Layer(EngineSoundType::Idle) != nullptr; });
    const Engine::AudioSource& idle = *Sound().Layer(EngineSoundType::Idle);
    EXPECT_NE(idle.Clip().get(), oldIdle) << "the truck's own idle";
    // The truck's group has no sound for this type, so a layer here would be a leftover.
    EXPECT_EQ(Sound().Layer(EngineSoundType::MaxRPM), nullptr);
}

TEST_F(EngineSounds, CommandsWithoutOrWithBadArgumentsChangeNothing) {
    // A copy, since the commands write to the model's own settings.
    const Definitions::EngineSoundConfig kept = Model().EngineSound;
    using Command = void (*)(std::span<const std::string_view>);
    // The arguments are missing, empty, not a number, a number with letters after it, not finite,
    // or, as 1e99, beyond what a float can hold.
    const std::pair<Command, std::vector<std::string_view>> lines[] = {
        {&EngineSound::ChangeEngineSound, {"/engine_sound"}},
        {&EngineSound::ChangeEngineSound, {"/engine_sound", ""}},
        {&EngineSound::ChangeEngineAggressive, {"/engine_aggressive"}},
        {&EngineSound::ChangeEngineAggressive, {"/engine_aggressive", "loud"}},
        {&EngineSound::ChangeEngineAggressive, {"/engine_aggressive", "0.5x"}},
        {&EngineSound::ChangeEngineAggressive, {"/engine_aggressive", "nan"}},
        {&EngineSound::ChangeEnginePitch, {"/engine_pitch"}},
        {&EngineSound::ChangeEnginePitch, {"/engine_pitch", "inf"}},
        {&EngineSound::ChangeEnginePitch, {"/engine_pitch", "1e99"}},
        {&EngineSound::ChangeEnginePitch, {"/engine_pitch", ""}},
    };
    for (const auto& [command, words] : lines) {
        command(words);
        EXPECT_EQ(Model().EngineSound.Group, kept.Group) << words[0];
        EXPECT_EQ(Model().EngineSound.Aggressive, kept.Aggressive) << words[0] << " " << words.back();
        EXPECT_EQ(Model().EngineSound.Pitch, kept.Pitch) << words[0] << " " << words.back();
    }
    // Gives a wrongly accepted change time to reach the layers before they are looked at.
    RunFor(0.5f);
    EXPECT_NE(Sound().Layer(EngineSoundType::Idle), nullptr) << "still playing";

    // A good value after the bad ones shows that the command does work; 1.25 has an exact float
    // form, so it can be compared for equality.
    Say({"/engine_pitch", "1.25"}, &EngineSound::ChangeEnginePitch);
    EXPECT_EQ(Model().EngineSound.Pitch, 1.25f);
}

/// The file is replaced whole by a rename: one that is read meanwhile, here through a second name of the old file,
/// is the old one entire.
TEST_F(EngineSounds, SavingReplacesTheEditableFileByARename) {
    const Path file = Config::ResourcesPath() / "Editable" / "Vehicles.json";
    std::filesystem::create_directories(file.parent_path());
    // The first car's sound is a plain string here, and saving has to turn it into an object. The
    // second car is there to show that other entries come through untouched.
    const std::string old =
        Json{{"cars", {{"400", {{"name", "Saloon"}, {"engineSounds", "Car"}}}, {"401", {{"name", "Other"}}}}}}.dump();
    Files::Write(file, old);
    const Path before = file.parent_path() / "before.json";
    // Both names share one content. Writing into the file in place would change what this name
    // reads too, while a rename leaves it with the old text.
    std::filesystem::create_hard_link(file, before);

    // Zero is a valid value and has to be written out, not dropped as if it were unset.
    Say({"/engine_aggressive", "0"}, &EngineSound::ChangeEngineAggressive);
    Say({"/engine_save"}, &EngineSound::SaveEngineConfig);
    EXPECT_EQ(Files::Read(before), old);
    const Json saved = ParseJson(Files::Read(file));
    EXPECT_EQ(saved["cars"]["400"]["engineSounds"], Json({{"group", "Car"}, {"aggressive", 0}}));
    EXPECT_EQ(saved["cars"]["400"]["name"], "Saloon");
    EXPECT_EQ(saved["cars"]["401"], Json({{"name", "Other"}}));
    // Lists the whole folder, so that a temporary file left behind by the save would show up.
    std::vector<Path> left;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAre("Vehicles.json", "before.json")) << "nothing half written is left";
}

} // namespace
} // namespace Drovik::Vehicles
