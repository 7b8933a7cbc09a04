#pragma once

#include "engine/base/Files.h"
#include "engine/base/Text.h"

namespace Drovik {

/// What an operator sets for a build, and where this run keeps its data.
struct ClientConfig {
    struct AutoLoginValues {
        bool Enabled = false;
        std::string NickName; ///< empty keeps the stored one
        std::string Password; ///< from the environment; empty skips the login form
        bool UsePrevPosition = true;
    };

    /// Throws one line that says what is wrong with the file.
    static ClientConfig Load(const Path& file);

    Path DataFolder;
    std::string ServerAddress; ///< of the distribution server, without a trailing slash
    Path NetworkLibrary;       ///< empty: ours, beside the client
    uint32_t JoinConstant = 0;
    std::string ClientId;
    StringMap<std::string> AuthKeys; ///< from challenge to answer
    std::string DeviceSalt = "Bx3HqT9mWc";
    bool VirtualInput = false;
    AutoLoginValues AutoLogin;
};

/// Folders and addresses. Main thread only.
namespace Config {

/// The key of our entry in the remote configuration, and our folder on the content server.
constexpr std::string_view Platform = "Android";

std::string_view ApplicationVersion();

void Use(ClientConfig config);
const ClientConfig& Client();

const std::string& ServerAddress();
Path ResourcesPath();
Path LogsPath();
Path DataPath();
std::string WebViewPath();
std::string BuiltInWebViewPath();

} // namespace Config
} // namespace Drovik
