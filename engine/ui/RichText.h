#pragma once

#include "engine/math/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Drovik::Engine::Ui {

struct TextRun {
    std::string Text;
    std::optional<Vector3> Tint; ///< without one, the element's own

    bool operator==(const TextRun&) const = default;
};

/// Splits at "<color=#RRGGBB>" and "</color>", which nest and are the only markup: all else is text. An opacity after
/// the six digits is ignored, and a tag with anything else for a colour changes nothing.
std::vector<TextRun> ParseRichText(std::string_view text);

} // namespace Drovik::Engine::Ui
