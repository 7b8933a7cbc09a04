#include "sandbox/web/PageAssets.h"

#include "engine/base/Digest.h"
#include "engine/base/Json.h"

namespace Drovik::Sandbox {
namespace {

/// The faces are the distribution's, copied under the names the page asks for.
constexpr std::pair<std::string_view, std::string_view> Fonts[]{
    {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Roboto-Bold", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"},
};
/// Pictures that the page has the game draw, from the page's own folder.
constexpr std::string_view Pictures[]{"speedometer.svg"};

} // namespace

void AddPageAssets(const Path& resources) {
    Json catalog = Json::object();
    for (const auto& [name, file] : Fonts) {
        const std::string path = fmt::format("webview/fonts/{}.ttf", name);
        Files::Write(resources / path, Files::Read(file));
        catalog[fmt::format("Assets/WebView/fonts/{}.ttf", name)] = path;
    }
    for (const std::string_view picture : Pictures)
        catalog[fmt::format("Assets/WebView/{}", picture)] = fmt::format("webview/{}", picture);
    const std::string text = ToText(catalog, 1);
    Files::Write(resources / "catalog_webview.json", text);
    Files::Write(resources / "catalog_webview.hash", Digest::Of(Digest::Kind::Md5, text));
}

} // namespace Drovik::Sandbox
