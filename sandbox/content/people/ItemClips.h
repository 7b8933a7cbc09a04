#pragma once

#include "sandbox/content/people/Clips.h"

/// What the clips of held items share. Their lists are the item animation groups.
namespace Drovik::Sandbox::ItemClips {

/// Low on the heels, with the chest upright, so that the arms aim as they do standing.
extern const Pose Crouching;

/// The body of one pose, the arms and head of another.
Pose With(Pose body, const Pose& arms);

/// Still but for breathing.
Clip Held(const Pose& pose);

/// The names of an item's clips, as an animation group lists them.
class Group {
public:
    Group(ResourceTree& tree, const char* name);

    /// Adds the clip, and lists it under every name that follows.
    template <class... Names>
    void Add(const std::string& clip, const Clip& value, const Names&... names) {
        AddClip(m_Tree, clip, value);
        (List(names, clip), ...);
    }

    void List(const std::string& name, const std::string& clip) { Animations()[name].push_back(Path(clip)); }
    /// Lists what another group lists under that name.
    void Share(Group& other, const std::string& name) { Animations()[name] = other.Animations().at(name); }

    /// A blow, which lands between those normalised times.
    void AddBlow(const std::string& name, const std::string& clip, const Clip& value, float start, float end);

private:
    static std::string Path(const std::string& clip) { return "Common/" + clip; }
    /// Looked up each time, as the table moves when other groups are added.
    Json& Animations() { return m_Table[m_Name]["animations"]; }

    ResourceTree& m_Tree;
    Json& m_Table;
    std::string m_Name;
};

/// Standing and crouched, still and walking each way, with the arms held so: "Idle", "MoveForward" and the rest.
void AddCarriage(Group& group, const std::string& prefix, const Pose& arms);

} // namespace Drovik::Sandbox::ItemClips
