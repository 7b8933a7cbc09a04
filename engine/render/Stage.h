#pragma once

#include "engine/render/Environment.h"
#include "engine/render/Quality.h"

#include <vector>

namespace Drovik::Engine {

class Light;
class MeshRenderer;

/// The enabled components of one kind, in no order. Each keeps its own place in `m_RosterIndex`.
template <class T>
class Roster {
public:
    void Add(T& member) {
        member.m_RosterIndex = m_Members.size();
        m_Members.push_back(&member);
    }

    void Remove(T& member) {
        m_Members.back()->m_RosterIndex = member.m_RosterIndex;
        m_Members[member.m_RosterIndex] = m_Members.back();
        m_Members.pop_back();
    }

    bool IsEmpty() const { return m_Members.empty(); }
    auto begin() const { return m_Members.begin(); }
    auto end() const { return m_Members.end(); }

private:
    std::vector<T*> m_Members;
};

/// Everything that a picture is made from. The renderer's own; not for use outside this folder.
struct Stage {
    static Stage& Current();

    Roster<MeshRenderer> Renderers;
    Roster<Light> Lights;
    Environment Surroundings;
    Quality Settings;
};

} // namespace Drovik::Engine
