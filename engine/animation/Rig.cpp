/*
 * Flattens a model's object tree into a list of bones and blends sampled clips into one value per
 * channel, which it writes back to the objects. `Bind` turns a clip's tracks into channel indices,
 * so `AddToLayer` searches for no names. Each layer gathers a weighted sum in the channels;
 * `EndLayer` folds that into the pose and clears it for the next.
 */
#include "engine/animation/Rig.h"

namespace Drovik::Engine {

using Gltf::Property;

Rig::Rig(SceneObject& model) {
    AddBone(model, Gltf::None, {});
    for (Bone& bone : m_Bones)
        bone.HasOwnName = std::ranges::count(m_Bones, bone.Name, &Bone::Name) == 1;
}

void Rig::AddBone(SceneObject& object, int parent, NodePath path) {
    const Quaternion& q = object.LocalRotation();
    m_Bones.push_back(
        {.Object = object,
         .Name = object.Name(),
         .Path = path,
         .Parent = parent,
         .Rest = {Vector4(object.LocalPosition(), 0), Vector4(q.x, q.y, q.z, q.w), Vector4(object.LocalScale(), 0)}});
    // An index, because the recursion below grows `m_Bones` and may move its elements.
    const int index = static_cast<int>(m_Bones.size()) - 1;
    const std::span children = object.Children();
    for (size_t child = 0; child < children.size(); ++child) {
        // Each step holds the place among the siblings as well as the name, so siblings of the
        // same name still have different paths.
        path.emplace_back(static_cast<int>(child), children[child]->Name());
        AddBone(*children[child], index, path);
        path.pop_back();
    }
}

std::vector<int> Rig::Bind(const AnimationClip& clip, const std::vector<bool>& mask) {
    std::vector<int> binding;
    for (const AnimationTrack& track : clip.Tracks()) {
        Bone* bone = Find(track);
        const bool driven = bone && mask[bone - m_Bones.data()];
        // Every track gets an entry, driven or not, as `AddToLayer` reads the binding by track
        // number.
        binding.push_back(driven ? ChannelOf(*bone, track.Target) : NoChannel);
    }
    return binding;
}

Rig::Bone* Rig::Find(const AnimationTrack& track) {
    const auto found = [&](auto match) {
        const auto bone = std::ranges::find_if(m_Bones, match);
        return bone == m_Bones.end() ? nullptr : &*bone;
    };
    if (!track.Bone.empty()) {
        if (Bone* bone = found([&](const Bone& b) { return b.HasOwnName && b.Name == track.Bone; }))
            return bone;
        // A name that the model lacks is a bone that it lacks, unless it has several of that name.
        if (std::ranges::find(m_Bones, track.Bone, &Bone::Name) == m_Bones.end())
            return nullptr;
    }
    return track.Path ? found([&](const Bone& b) { return b.Path == *track.Path; }) : nullptr;
}

// Clips that drive the same property share its channel. Channels are never removed, so older
// bindings stay valid. A new one gets its pose from `BeginPose`, so bind before the frame's pose
// is begun.
int Rig::ChannelOf(Bone& bone, Property target) {
    const auto property = static_cast<size_t>(target);
    if (bone.Channels[property] == NoChannel) {
        bone.Channels[property] = static_cast<int>(m_Channels.size());
        m_Channels.push_back({bone.Object, target, bone.Rest[property]});
    }
    return bone.Channels[property];
}

std::vector<bool> Rig::MaskOf(const std::vector<std::string>& branches) const {
    std::vector<bool> mask;
    for (const Bone& bone : m_Bones) {
        const bool named = std::ranges::find(branches, bone.Name) != branches.end();
        // Parents come first in `m_Bones`, so the parent's entry is already settled. With Hips >
        // Spine > Arm and the branch Spine, the mask is false, true, true.
        mask.push_back(branches.empty() || named || (bone.Parent != Gltf::None && mask[bone.Parent]));
    }
    return mask;
}

void Rig::Channel::Add(const Vector4& value, float weight) {
    // A quaternion and its negative are the same rotation, but added together they would cancel
    // out, so one that points away from the sum is flipped.
    const bool opposed = Target == Property::Rotation && Math::Dot(value, LayerSum) < 0;
    LayerSum += value * (opposed ? -weight : weight);
    LayerWeight += weight;
}

void Rig::BeginPose() {
    for (Channel& channel : m_Channels)
        channel.Pose = channel.Rest;
}

void Rig::AddToLayer(const AnimationClip& clip, const std::vector<int>& binding, float phase, float weight) {
    const std::vector<AnimationTrack>& tracks = clip.Tracks();
    for (size_t track = 0; track < tracks.size(); ++track) {
        if (binding[track] != NoChannel)
            m_Channels[binding[track]].Add(tracks[track].Sample(phase), weight);
    }
}

void Rig::EndLayer() {
    for (Channel& channel : m_Channels) {
        // Clips with weights 0.5 and 0.25 leave 0.25 for the pose below, and a channel that no
        // clip touched keeps its pose whole. Weights that add up to more than 1 would subtract
        // that pose.
        channel.Add(channel.Pose, 1 - channel.LayerWeight); // what the layer leaves shows through
        const Vector4 sum = std::exchange(channel.LayerSum, {});
        channel.Pose = channel.Target == Property::Rotation ? Math::Normalize(sum) : sum;
        channel.LayerWeight = 0;
    }
}

void Rig::ApplyPose() const {
    for (const Channel& channel : m_Channels) {
        if (!channel.Object)
            continue;
        const Vector4& value = channel.Pose;
        // Rotations are kept as x, y, z, w, but the quaternion takes w first.
        switch (channel.Target) {
        case Property::Position: channel.Object->SetLocalPosition(value); break;
        case Property::Rotation: channel.Object->SetLocalRotation({value.w, value.x, value.y, value.z}); break;
        case Property::Scale: channel.Object->SetLocalScale(value); break;
        }
    }
}

} // namespace Drovik::Engine
