/*
 * Splits a version at its dots and keeps the numbers in order, which the defaulted comparison then
 * goes through from the left.
 */
#include "game/core/Version.h"

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Text.h"

namespace Drovik {

Version::Version(std::string_view text) {
    const auto parts = Text::Split(text, '.');
    for (const std::string_view part : parts) {
        if (const auto number = ParseNumber<unsigned>(part))
            m_Numbers.push_back(*number);
    }
    // Parts that aren't numbers were skipped above, so the counts differ: "1.x.3" has three parts
    // but two numbers.
    if (m_Numbers.size() != parts.size() || parts.size() < 2 || parts.size() > 4)
        throw Error("\"{}\" is not a version", text);
}

} // namespace Drovik
