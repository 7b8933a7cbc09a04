#pragma once

namespace Drovik {

/// Counts the users of something that the first of them loads and the last releases.
class SharedUse {
public:
    /// Whether this is the first user.
    [[nodiscard]] bool Add() { return ++m_References == 1; }
    /// Whether this was the last user. Ignored if there is none.
    [[nodiscard]] bool Remove() { return m_References > 0 && --m_References == 0; }

private:
    int m_References = 0;
};

} // namespace Drovik
