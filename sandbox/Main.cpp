/*
 * Runs the sandbox from the command line: one subcommand writes and publishes the content, the
 * other hosts it with a game server until a signal ends it. Run binds the options to local
 * variables, and CLI11 calls the chosen subcommand's callback from inside parse, so the work is
 * done by the time parse returns. Exceptions travel up to main, which prints them and returns a
 * failure code.
 */
#include "engine/base/Log.h"
#include "sandbox/content/Content.h"
#include "sandbox/host/Host.h"
#include "sandbox/web/Publisher.h"

#include <CLI/CLI.hpp>

#include <csignal>

namespace Drovik::Sandbox {
namespace {

void WriteContent(const Path& folder) {
    const Path resources = folder / "resources";
    if (std::filesystem::exists(resources / "catalog_resources.hash")) // ours, from an earlier run
        std::filesystem::remove_all(resources);
    GenerateContent(resources);
    AddMainPage(resources);
    Publish(resources, folder / "Android");
}

void Serve(const Path& folder, const Path& configFile, int bots) {
    // Blocked before any thread starts, so that they all leave these to the wait below.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    constexpr size_t Seats = 100;
    // The bots come on top of the seats: with 20 bots the limit is 120, which still leaves 100 for
    // people.
    Host host(folder, {.MaxPlayers = Seats + bots});
    for (int number = 1; number <= bots; ++number)
        host.Game().AddBot(fmt::format("Bot_{}", number));
    host.Game().Start();
    // Written after Start, so that no new file appears if starting throws.
    Files::WriteAtomically(configFile, ToText(host.ClientConfig(), 2) + "\n");
    Log::Info("Serving on {}; the game server is on port {}", host.Web().Address(), host.Game().Port());

    int signal = 0;
    // A blocked signal stays pending, so one that came while the host was starting ends this wait
    // at once.
    sigwait(&endSignals, &signal);
}

int Run(int argc, char** argv) {
    std::string folder, configFile;
    int bots = 0;

    CLI::App options("A small world to play Drovik Rovodi in", "rovodi-sandbox");
    options.require_subcommand(1);
    CLI::App* content = options.add_subcommand("content", "Write the resources and their published form");
    content->add_option("DIR", folder)->required();
    content->callback([&] { WriteContent(folder); });

    CLI::App* serve = options.add_subcommand("serve", "Serve the content and run a game server, on loopback");
    serve->add_option("DIR", folder)->required()->check(CLI::ExistingDirectory);
    serve->add_option("--write-config", configFile, "Where to write a client configuration")
        ->required()
        ->type_name("FILE");
    serve->add_option("--bots", bots, "Simulated players")->check(CLI::Range(0, 500))->type_name("N");
    serve->callback([&] { Serve(folder, configFile, bots); });

    try {
        options.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // A request for help arrives as this exception; exit prints the text and returns 0. Other
        // parse errors go on to main.
        return options.exit(help);
    }
    return EXIT_SUCCESS;
}

} // namespace
} // namespace Drovik::Sandbox

int main(int argc, char** argv) {
    // A write to a connection that the other side has closed then fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Drovik::Sandbox::Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "rovodi-sandbox: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
