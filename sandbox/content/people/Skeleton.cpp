/*
 * Holds the table of joints at rest, in model space, and turns it into a node tree. JointOf looks
 * a bone up by its number, so the table must follow the order of Bone. AddTo relies on parents
 * coming before their children.
 */
#include "sandbox/content/people/Skeleton.h"

namespace Drovik::Sandbox::Skeleton {
namespace {

std::vector<Joint> MakeJoints() {
    // Each rotation points a bone's +x along it: up the spine, down the limbs, ahead for the face,
    // or out to the right.
    const Quaternion up = Math::Euler(0, 0, 90), down = Math::Euler(0, 0, -90), ahead = Math::Euler(0, -90, 0), out;
    const Quaternion soleDown = ahead * Math::Euler(180, 0, 0); // the footsteps' trigger lies on a toe's +y side
    std::vector<Joint> joints = {
        {"Root", Root, {0, 0, 0}, {}},
        {"Pelvis", Root, {0, 1, 0}, up},
        {"LowerSpine", Pelvis, {0, 1.07f, -0.04f}, up},
        {"UpperSpine", LowerSpine, {0, 1.2f, -0.04f}, up},
        {"Neck", UpperSpine, {0, 1.5f, -0.01f}, up},
        {"Head", Neck, {0, 1.58f, 0}, up},
        {"Jaw", Head, {0, 1.61f, 0.03f}, ahead},
        {"Belly", LowerSpine, {0, 1.12f, 0.05f}, ahead},
    };
    // As on the right; a parent that has a twin is named by the left one.
    const Joint pairs[] = {
        {"Brow", Head, {0.04f, 1.71f, 0.09f}, ahead},        {"Breast", UpperSpine, {0.09f, 1.35f, 0.06f}, ahead},
        {"Clavicle", UpperSpine, {0.03f, 1.45f, 0}, out},    {"UpperArm", LeftClavicle, {0.22f, 1.44f, 0}, down},
        {"LowerArm", LeftUpperArm, {0.22f, 1.16f, 0}, down}, {"Hand", LeftLowerArm, {0.22f, 0.89f, 0}, down},
        {"Finger", LeftHand, {0.22f, 0.81f, 0}, down},       {"Finger01", LeftFinger, {0.22f, 0.77f, 0}, down},
        {"UpperLeg", Pelvis, {0.095f, 0.97f, 0}, down},      {"LowerLeg", LeftUpperLeg, {0.095f, 0.515f, 0}, down},
        {"Foot", LeftLowerLeg, {0.095f, 0.085f, 0}, down},   {"Toe", LeftFoot, {0.095f, 0.02f, 0.13f}, soleDown},
    };
    // Adds left and then right for each entry, so twins are neighbours in Bone. Parents on the
    // centre line come before LeftBrow and stay as they are.
    for (const Joint& pair : pairs) {
        for (const Side side : {Left, Right}) {
            // The other directions have no sideways part, so just the left clavicle has to be
            // turned round.
            const bool mirrored = side == Left && pair.Rotation == out;
            joints.push_back({(side == Left ? "Left" : "Right") + pair.Name,
                              pair.Parent >= LeftBrow ? On(side, pair.Parent) : pair.Parent,
                              pair.Position * Vector3(SignOf(side), 1, 1),
                              mirrored ? Math::Euler(0, 0, 180) : pair.Rotation});
        }
    }
    return joints;
}

} // namespace

const Joint& JointOf(Bone bone) {
    // Built once, on first use, so the references stay valid; the bone is not range-checked.
    static const std::vector<Joint> joints = MakeJoints();
    return joints[bone];
}

std::vector<int> AddTo(ModelBuilder& model) {
    std::vector<int> nodes{model.AddNode(JointOf(Root).Name)};
    for (int bone = Pelvis; bone < BoneCount; ++bone) {
        const Joint &joint = JointOf(static_cast<Bone>(bone)), &parent = JointOf(joint.Parent);
        const Quaternion intoParent = Math::Inverse(parent.Rotation);
        // The offset is rotated into the parent's axes: the neck, (0, 0.3, 0.03) from the upper
        // spine, becomes (0.3, 0, 0.03).
        nodes.push_back(model.AddNode(joint.Name, nodes[joint.Parent], intoParent * (joint.Position - parent.Position),
                                      intoParent * joint.Rotation));
    }
    return nodes;
}

} // namespace Drovik::Sandbox::Skeleton
