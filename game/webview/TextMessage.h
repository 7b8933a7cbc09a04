#pragma once

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"

#include <span>

namespace Drovik {

/// The parts of a text message from the page; part 0 is its name. A missing or malformed part throws.
class TextMessage {
public:
    TextMessage(std::span<const std::string_view> parts) : m_Parts(parts) {}

    std::string_view Text(size_t index) const {
        if (index >= m_Parts.size())
            throw Error("{} has no part {}", m_Parts.front(), index);
        return m_Parts[index];
    }

    template <class T = float>
    T Number(size_t index) const {
        const std::optional<T> number = ParseNumber<T>(Text(index));
        if (!number)
            throw Error("Part {} of {} is not a number", index, m_Parts.front());
        return *number;
    }

private:
    std::span<const std::string_view> m_Parts;
};

} // namespace Drovik
