/*
 * Answers questions about the Linux computer and the process through GLib, /proc, /sys and system
 * calls, and keeps a random identifier in a file.
 */
#include "engine/platform/Device.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/platform/HttpClient.h"

#include <glib.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <fstream>

namespace Drovik::Engine::Device {

Path DefaultDataFolder(std::string_view application) {
    return Path(g_get_user_data_dir()) / application;
}

std::string UniqueIdentifier(const Path& dataFolder) {
    const Path file = dataFolder / "DeviceId.txt";
    // A missing file and one with nothing but white space both lead to a new identifier, which is
    // written before it is returned, so later calls read the same one.
    std::string identifier = std::filesystem::exists(file) ? std::string(Text::Trim(Files::Read(file))) : "";
    if (identifier.empty()) {
        identifier = RandomToken();
        Files::WriteAtomically(file, identifier);
    }
    return identifier;
}

std::string Model() {
    // Where the firmware's product name can't be read, the system and machine names serve instead,
    // such as "Linux x86_64".
    if (g_autofree char* name = nullptr; g_file_get_contents("/sys/class/dmi/id/product_name", &name, nullptr, nullptr))
        return std::string(Text::Trim(name));
    utsname system{};
    uname(&system);
    return fmt::format("{} {}", system.sysname, system.machine);
}

uint64_t UsedMemory() {
    uint64_t mapped = 0, resident = 0; // pages
    // If the file can't be read, both counts stay 0, and so does the result. 2,000 resident pages
    // of 4,096 bytes make 8,192,000.
    std::ifstream("/proc/self/statm") >> mapped >> resident;
    return resident * getpagesize();
}

uint64_t MemorySize() {
    return static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * getpagesize();
}

std::string RandomToken() {
    std::array<unsigned char, 16> bytes{};
    if (getentropy(bytes.data(), bytes.size()) != 0)
        throw Error("The system has no random numbers");
    return Text::ToHex(bytes);
}

void OpenLink(const std::string& address) {
    RequireWebAddress(address);
    // The address is passed as an argument of its own, with no shell to interpret its characters.
    // The spawn doesn't wait, so only a failure to start is reported.
    std::array<const char*, 3> command{"xdg-open", address.c_str(), nullptr};
    g_autoptr(GError) error = nullptr;
    if (!g_spawn_async(nullptr, const_cast<char**>(command.data()), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                       nullptr, &error))
        throw Error("Could not open a link: {}", error->message);
}

} // namespace Drovik::Engine::Device
