#include "engine/base/Ref.h"

#include "engine/base/Error.h"

#include <deque>
#include <vector>

namespace Drovik::Engine {
namespace {

struct Cells {
    std::deque<uint64_t> All;
    std::vector<uint64_t*> Free;
};

/// Never destroyed: a static `Ref` may be tested at any time.
Cells& TheCells() {
    static auto* cells = new Cells;
    return *cells;
}

} // namespace

Trackable::Trackable() {
    Cells& cells = TheCells();
    if (cells.Free.empty()) {
        m_Lifetime.m_Cell = &cells.All.emplace_back(0);
    } else {
        m_Lifetime.m_Cell = cells.Free.back();
        cells.Free.pop_back();
    }
    m_Lifetime.m_Generation = *m_Lifetime.m_Cell;
}

void Trackable::Expire() {
    if (!m_Lifetime.IsAlive())
        return;
    ++*m_Lifetime.m_Cell;
    TheCells().Free.push_back(m_Lifetime.m_Cell);
}

void ThrowDeadReference() {
    throw Error("Used a reference that is empty or whose target was destroyed");
}

} // namespace Drovik::Engine
