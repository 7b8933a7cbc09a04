#pragma once

#include "engine/async/ListNode.h"

namespace Drovik::Engine {

/// A list that its items join through a member of theirs, at no cost in memory, and leave when they are destroyed.
template <class T>
class Worklist {
public:
    struct Link : ListNode {
        explicit Link(T& owner) : Owner(owner) {}
        T& Owner;
    };

    /// Does nothing if the link is on a list already.
    void Add(Link& link) {
        if (!link.IsLinked())
            m_Head.Append(link);
    }

    /// Takes off each item and visits it, also those that join meanwhile.
    void Drain(auto visit) {
        while (m_Head.IsLinked()) {
            Link& link = static_cast<Link&>(m_Head.Next());
            link.Unlink();
            visit(link.Owner);
        }
    }

    /// A visit may take its own item off the list, but no other.
    void ForEach(auto visit) const {
        for (ListNode* node = &m_Head.Next(); node != &m_Head;)
            visit(static_cast<Link*>(std::exchange(node, &node->Next()))->Owner);
    }

private:
    ListNode m_Head;
};

} // namespace Drovik::Engine
