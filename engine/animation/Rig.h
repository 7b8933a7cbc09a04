#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/SceneObject.h"

namespace Drovik::Engine {

/// The bones of a model as a mixer sees them. Each property that a clip has driven is a channel; all others are left
/// alone. A pose is a value for each channel.
class Rig {
public:
    static constexpr int NoChannel = -1;

    /// Takes `model` and the objects below it, as they stand, for the rest pose.
    explicit Rig(SceneObject& model);

    /// The channel of each of the clip's tracks; `NoChannel` where the model lacks the bone or `mask` leaves it out. A
    /// track finds its bone by name where both the clip and the model have just one of that name, else by its place,
    /// where every node on the way has the same name.
    std::vector<int> Bind(const AnimationClip& clip, const std::vector<bool>& mask);
    /// For each bone, whether it is one of those named or below one. No names give all bones.
    std::vector<bool> MaskOf(const std::vector<std::string>& branches) const;

    // A frame: begin from the rest pose, then for each layer add its clips and lay them over the pose, then apply.
    void BeginPose();
    void AddToLayer(const AnimationClip& clip, const std::vector<int>& binding, float phase, float weight);
    void EndLayer();
    void ApplyPose() const;

private:
    struct Bone {
        Ref<SceneObject> Object;
        std::string Name;
        bool HasOwnName = false; ///< no other bone has the name
        NodePath Path;
        int Parent;
        std::array<Vector4, 3> Rest; ///< this and the next by `Gltf::Property`
        std::array<int, 3> Channels{NoChannel, NoChannel, NoChannel};
    };

    struct Channel {
        Ref<SceneObject> Object;
        Gltf::Property Target;
        Vector4 Rest;
        Vector4 Pose;
        Vector4 LayerSum;
        float LayerWeight = 0;

        void Add(const Vector4& value, float weight);
    };

    void AddBone(SceneObject& object, int parent, NodePath path);
    Bone* Find(const AnimationTrack& track);
    int ChannelOf(Bone& bone, Gltf::Property target);

    std::vector<Bone> m_Bones; ///< parents first
    std::vector<Channel> m_Channels;
};

} // namespace Drovik::Engine
