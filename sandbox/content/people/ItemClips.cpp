/*
 * Builds the clips that held items have in common and lists them by name in the item animation
 * groups. A carriage joins an item's arms to a standing and a crouching body, then makes idle and
 * walking clips from the two. Each clip goes into the resource tree, and its path under the
 * group's name for that action.
 */
#include "sandbox/content/people/ItemClips.h"

#include "engine/base/Text.h"

namespace Drovik::Sandbox::ItemClips {
namespace {

enum class Step { Forward, Back, Left, Right };

Clip Walk(Step step, const Pose& carriage, bool crouching) {
    // Indexed by `Step`, so both must keep the same order. Crouching forwards gives 1.4 * 0.75 =
    // 1.05.
    constexpr Vector3 Ways[] = {{0, 0, 1.4f}, {0, 0, -1.1f}, {-1.1f, 0, 0}, {1.1f, 0, 0}};
    const Vector3 velocity = Ways[static_cast<int>(step)] * (crouching ? 0.75f : 1.f);
    // velocity, seconds, stance, lift, push-off, bob, arm swing, carriage
    return Stride({velocity,
                   0.9f,
                   crouching ? 0.58f : 0.55f,
                   crouching ? 0.06f : 0.075f,
                   crouching ? 25.f : 35.f,
                   crouching ? 0.01f : 0.02f,
                   {},
                   carriage});
}

} // namespace

const Pose Crouching = {.Hips = {0, -0.45f, -0.12f},
                        .Pelvis = {25, 0, 0},
                        .Spine = {-25, 0, 0},
                        .LeftFoot = {-0.15f, 0, 0},
                        .RightFoot = {0.15f, 0, 0}};

Pose With(Pose body, const Pose& arms) {
    // The head's angles are added, so that a body's own tilt is kept, while hands and elbows are
    // replaced outright.
    body.Head += arms.Head;
    body.LeftHand = arms.LeftHand;
    body.RightHand = arms.RightHand;
    body.Elbows = arms.Elbows;
    return body;
}

Clip Held(const Pose& pose) {
    // The change is kept tiny, and `Looped` brings it back to `pose` at 2.5 s, so the loop has no
    // visible seam.
    Pose inhaled = pose;
    inhaled.Hips.y -= 0.003f;
    inhaled.Spine.x -= 1.5f;
    return Looped(2.5f, {{0, pose}, {1.2f, inhaled}});
}

Group::Group(ResourceTree& tree, const char* name)
    : m_Tree(tree), m_Table(tree.Table("Assets/Data/ItemAnimationGroups.json")), m_Name(name) {
    // Starts the group's list afresh, so making a second group of the same name drops what the
    // first had listed.
    Animations() = Json::object();
}

void Group::AddBlow(const std::string& name, const std::string& clip, const Clip& value, float start, float end) {
    AddClip(m_Tree, clip, value);
    Animations()[name].push_back({{"path", Path(clip)}, {"startHitTime", start}, {"endHitTime", end}});
}

void AddCarriage(Group& group, const std::string& prefix, const Pose& arms) {
    const Pose standing = With({}, arms), crouched = With(Crouching, arms);
    group.Add(prefix + "_idle", Held(standing), "Idle");
    group.Add(prefix + "_crouch_idle", Held(crouched), "CrouchIdle");
    constexpr std::pair<Step, const char*> Steps[] = {
        {Step::Forward, "Forward"}, {Step::Back, "Back"}, {Step::Left, "Left"}, {Step::Right, "Right"}};
    for (const auto& [step, name] : Steps) {
        const std::string way = Text::ToLower(name);
        group.Add(fmt::format("{}_walk_{}", prefix, way), Walk(step, standing, false), fmt::format("Move{}", name));
        // Crouched walks exist only forwards and back; standing ones go all four ways.
        if (step == Step::Forward || step == Step::Back)
            group.Add(fmt::format("{}_crouch_walk_{}", prefix, way), Walk(step, crouched, true),
                      fmt::format("CrouchMove{}", name));
    }
}

} // namespace Drovik::Sandbox::ItemClips
