#include "engine/ui/RichText.h"

#include <charconv>

namespace Drovik::Engine::Ui {
namespace {

constexpr std::string_view OpeningTag = "<color=#", ClosingTag = "</color>";

std::optional<Vector3> ParseColor(std::string_view digits) {
    uint32_t rgb = 0;
    if ((digits.size() != 6 && digits.size() != 8) ||
        std::from_chars(digits.data(), digits.data() + 6, rgb, 16).ptr != digits.data() + 6)
        return std::nullopt;
    return Vector3(rgb >> 16, rgb >> 8 & 255, rgb & 255) / 255.f;
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<std::optional<Vector3>> tints{std::nullopt};
    while (!text.empty()) {
        if (const size_t end = text.starts_with(OpeningTag) ? text.find('>') : text.npos; end != text.npos) {
            const auto tint = ParseColor(text.substr(OpeningTag.size(), end - OpeningTag.size()));
            tints.push_back(tint ? tint : tints.back());
            text.remove_prefix(end + 1);
        } else if (text.starts_with(ClosingTag) && tints.size() > 1) {
            tints.pop_back();
            text.remove_prefix(ClosingTag.size());
        } else {
            if (runs.empty() || runs.back().Tint != tints.back())
                runs.push_back({"", tints.back()});
            runs.back().Text += text.front();
            text.remove_prefix(1);
        }
    }
    return runs;
}

} // namespace Drovik::Engine::Ui
