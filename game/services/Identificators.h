#pragma once

#include <queue>

namespace Drovik {

/// Hands out ids from 1 up, and before a new one the oldest that was given back.
class Identificators {
public:
    int Get() {
        if (m_RemovedIDs.empty())
            return ++m_HighestID;
        const int id = m_RemovedIDs.front();
        m_RemovedIDs.pop();
        return id;
    }

    void Remove(int id) { m_RemovedIDs.push(id); }
    int HighestID() const { return m_HighestID; }

private:
    int m_HighestID = 0;
    std::queue<int> m_RemovedIDs;
};

} // namespace Drovik
