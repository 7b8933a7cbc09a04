/*
 * Picks the latest report of player positions out of a client's text output, and compares two such
 * reports to find the players that they place too far apart.
 */
#include "Places.h"

#include "engine/base/Numbers.h"
#include "engine/base/Text.h"

namespace Drovik::Soak {

namespace {

constexpr std::string_view ReportStart = "Places: ";

/// "ID X Y Z", or nothing.
std::optional<std::pair<uint16_t, Vector3>> ReadPlace(std::string_view text) {
    std::vector<std::string_view> words = Text::Split(Text::Trim(text), ' ');
    // "7 1.5 10 -3" reads as player 7 at (1.5, 10, -3). An empty piece, as after a closing
    // semicolon, fails here and is skipped by the caller.
    if (words.size() != 4)
        return std::nullopt;
    const auto id = ParseNumber<uint16_t>(words[0]);
    const auto x = ParseNumber<float>(words[1]), y = ParseNumber<float>(words[2]), z = ParseNumber<float>(words[3]);
    if (!id || !x || !y || !z)
        return std::nullopt;
    return std::pair(*id, Vector3(*x, *y, *z));
}

} // namespace

std::optional<Places> LastPlaces(std::string_view output) {
    const size_t start = output.rfind(ReportStart);
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view report = output.substr(start + ReportStart.size());
    // With no line break after it, the report runs to the end of the output.
    report = report.substr(0, report.find('\n'));
    Places places;
    for (const std::string_view place : Text::Split(report, ';'))
        if (const auto read = ReadPlace(place))
            places.insert(*read);
    return places;
}

std::vector<Gap> Disagreements(const Places& one, const Places& other) {
    std::vector<Gap> gaps;
    for (const auto& [id, place] : one) {
        const auto seen = other.find(id);
        if (seen == other.end())
            continue;
        const Vector3 difference = seen->second - place;
        // Height is y, so x and z together give the distance over the ground: 1.5 m off along both
        // is 2.12 m, over the limit though neither is alone.
        const Gap gap{id, glm::length(Vector2(difference.x, difference.z)), std::abs(difference.y)};
        if (gap.Horizontal > MostHorizontalGap || gap.Vertical > MostVerticalGap)
            gaps.push_back(gap);
    }
    return gaps;
}

} // namespace Drovik::Soak
