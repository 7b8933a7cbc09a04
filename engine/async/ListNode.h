#pragma once

namespace Drovik::Engine {

/// A link of a ring, which leaves it on destruction. A lone node serves as the ring's head.
class ListNode {
public:
    ListNode() = default;
    ~ListNode() { Unlink(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    bool IsLinked() const { return m_Next != this; }
    ListNode& Next() const { return *m_Next; }

    void Unlink() {
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = this;
    }

    /// On a head: takes `node` from wherever it is and puts it last.
    void Append(ListNode& node) {
        node.Unlink();
        node.m_Previous = m_Previous;
        node.m_Next = this;
        m_Previous->m_Next = &node;
        m_Previous = &node;
    }

    /// On a head: takes over all the nodes of another.
    void AppendAll(ListNode& head) {
        while (head.IsLinked())
            Append(head.Next());
    }

private:
    ListNode* m_Previous = this;
    ListNode* m_Next = this;
};

} // namespace Drovik::Engine
