/*
 * Starts the client from the command line and runs it until the scene is asked to quit. Control
 * passes from main, which sets up the signals and turns exceptions into an exit code, to Run,
 * which settles the options and configuration, and on to Play, which owns the window and scene and
 * runs the frames. The SIGUSR2 handler and the frame loop share one flag.
 */
#include "app/StartupScene.h"
#include "engine/assets/Asset.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WpeWebView.h"
#include "engine/scene/Scene.h"
#include "game/players/PlacesReport.h"

#include <CLI/CLI.hpp>

#include <csignal>

namespace Drovik {
namespace {

/// Set by SIGUSR2 (the page's script engine takes SIGUSR1 for itself); the main loop answers it between frames.
volatile std::sig_atomic_t s_PlacesAsked = 0;

glm::ivec2 ParseSize(std::string_view text) {
    constexpr int Smallest = 64, Largest = 8192;
    const auto parts = Text::Split(text, 'x');
    const glm::ivec2 size(ParseNumber<int>(parts.front()).value_or(0), ParseNumber<int>(parts.back()).value_or(0));
    // The count matters as well as the range: "1280" is a single part, both front and back, and
    // would otherwise pass as 1280x1280. A part that yields no number becomes 0, which is below
    // Smallest.
    if (parts.size() != 2 || size != glm::clamp(size, Smallest, Largest))
        throw Error("--size must be like 1280x720, each {} to {}", Smallest, Largest);
    return size;
}

void Play(ClientConfig config, const Engine::Window::Options& windowOptions, const Path& soundFile) {
    Engine::Window window(windowOptions);
    {
        // The inner block destroys the scene before the window it is connected to and before the
        // assets are counted, so what the scene held is not taken for a leak.
        Engine::Scene scene;
        window.Connect(scene);
        std::optional<Engine::SoundRecorder> recorder;
        if (!soundFile.empty())
            recorder.emplace(soundFile);
        else if (!windowOptions.Headless)
            Engine::Audio::OpenDevice();
        CreateStartupScene(std::move(config), Engine::CreateWpeWebView);
        while (!scene.IsQuitRequested()) {
            scene.RunFrame();
            if (s_PlacesAsked) {
                // Cleared before logging, so that a signal that arrives meanwhile is answered
                // after the next frame.
                s_PlacesAsked = 0;
                Players::LogPlaces();
            }
            if (recorder)
                recorder->CatchUp();
            Engine::Screen::WaitForNextFrame();
        }
    }
    if (const size_t leaked = Engine::LiveAssetCount())
        Log::Error("{} assets were never released", leaked);
}

int Run(int argc, char** argv) {
    Engine::Window::Options window{.Title = "Drovik Rovodi"};
    std::string configFile, soundFile, size = fmt::format("{}x{}", window.Size.x, window.Size.y);
    std::string dataFolder = Engine::Device::DefaultDataFolder("rovodi");

    CLI::App options("The Drovik Rovodi client", "rovodi");
    options.set_version_flag("--version", fmt::format("rovodi {}", Config::ApplicationVersion()));
    options.add_option("--config", configFile, "The configuration file")->type_name("FILE");
    options.add_option("--data-dir", dataFolder, "Where resources, preferences and logs are kept")->type_name("DIR");
    options.add_flag("--headless", window.Headless, "Draw into memory; needs no display");
    options.add_option("--size", size, "The window's size")->type_name("WxH");
    options
        .add_option("--sound-into", soundFile, "Play the sound into a file, bare 48 kHz 16-bit stereo, in real time")
        ->type_name("FILE");
    try {
        options.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        // Help and version end here with the library's exit code; a bad option is a different
        // exception, which main prints.
        return options.exit(helpOrVersion);
    }

    window.Size = ParseSize(size);
    ClientConfig config = configFile.empty() ? ClientConfig() : ClientConfig::Load(configFile);
    // Set after loading, so the option or its default replaces any folder from the configuration
    // file.
    config.DataFolder = std::filesystem::absolute(dataFolder);
    std::filesystem::create_directories(config.DataFolder);
    Play(std::move(config), window, soundFile);
    return EXIT_SUCCESS;
}

} // namespace
} // namespace Drovik

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // a closed connection is an error of that connection
    std::signal(SIGUSR2, [](int) { Drovik::s_PlacesAsked = 1; });
    try {
        return Drovik::Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "rovodi: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
