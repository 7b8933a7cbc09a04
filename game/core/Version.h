#pragma once

#include <compare>
#include <string_view>
#include <vector>

namespace Drovik {

/// Two to four numbers joined by dots. A missing number is lower than any: 1.2 comes before 1.2.0.
class Version {
public:
    /// Throws if the text is no version.
    explicit Version(std::string_view text);

    auto operator<=>(const Version&) const = default;

private:
    std::vector<unsigned> m_Numbers;
};

} // namespace Drovik
