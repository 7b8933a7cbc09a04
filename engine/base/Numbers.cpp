#include "engine/base/Numbers.h"

#include <fmt/format.h>

namespace Drovik {

std::string FormatNumber(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value == 0 ? "0" : fmt::format("{:.7g}", value);
}

} // namespace Drovik
