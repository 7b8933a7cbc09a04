#include "game/core/Config.h"

#include "engine/base/Json.h"
#include "engine/scene/SceneLocal.h"

#include <cstdlib>

namespace Drovik {
namespace {

Engine::SceneLocal<ClientConfig> s_Config;

ClientConfig ReadConfig(const Json& json, const Path& folder) {
    if (!json.is_object())
        throw Error("It is not a JSON object");

    ClientConfig config;
    config.ServerAddress = Read<std::string>(json, "serverAddress", "");
    while (config.ServerAddress.ends_with('/'))
        config.ServerAddress.pop_back();
    if (const auto library = Read<std::string>(json, "networkLibrary", ""); !library.empty())
        config.NetworkLibrary = folder / library;
    config.JoinConstant = Read(json, "joinConstant", config.JoinConstant);
    config.ClientId = Read(json, "clientId", config.ClientId);
    for (auto& [challenge, answer] : Read<std::map<std::string, std::string>>(json, "authKeys", {}))
        config.AuthKeys.emplace(challenge, std::move(answer));
    config.DeviceSalt = Read(json, "deviceSalt", config.DeviceSalt);

    const auto input = Read<std::string>(json, "input", "standalone");
    config.VirtualInput = input == "virtual";
    if (!config.VirtualInput && input != "standalone")
        throw Error(R"("input" must be "standalone" or "virtual")");

    if (FindMember(json, "autoLogin")) {
        const Json& login = ObjectMember(json, "autoLogin");
        const char* password = std::getenv("ROVODI_PASSWORD");
        config.AutoLogin = {Read(login, "enabled", false), Read<std::string>(login, "nickName", ""),
                            password ? password : "", Read(login, "usePrevPosition", true)};
    }
    return config;
}

std::string FileAddress(const Path& file) {
    return "file://" + Text::PercentEncode(std::filesystem::absolute(file).lexically_normal().string(), "/");
}

} // namespace

ClientConfig ClientConfig::Load(const Path& file) {
    const std::string text = Files::Read(file);
    try {
        return ReadConfig(ParseJson(text), std::filesystem::absolute(file).parent_path());
    } catch (const std::exception& error) {
        throw Error("Bad configuration in {}: {}", file.string(), error.what());
    }
}

namespace Config {

std::string_view ApplicationVersion() {
    return DROVIK_VERSION;
}

void Use(ClientConfig config) {
    *s_Config = std::move(config);
}

const ClientConfig& Client() {
    return *s_Config;
}

const std::string& ServerAddress() {
    return s_Config->ServerAddress;
}

Path ResourcesPath() {
    return s_Config->DataFolder / "Assets";
}

Path LogsPath() {
    return s_Config->DataFolder / "Logs";
}

Path DataPath() {
    return s_Config->DataFolder / "Data";
}

std::string WebViewPath() {
    return FileAddress(ResourcesPath() / "webview/index.html");
}

std::string BuiltInWebViewPath() {
    return FileAddress(Files::ExecutableFolder() / "../share/rovodi/WebView/index.html");
}

} // namespace Config
} // namespace Drovik
