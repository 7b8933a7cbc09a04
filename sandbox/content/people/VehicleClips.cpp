#include "sandbox/content/people/Clips.h"

namespace Drovik::Sandbox {
namespace {

// All are made for the left side. The client puts a sitter's root 0.65 m below the seat, and expects getting in to
// carry it 0.86 m sideways and 0.49 m forwards.
const Vector3 WayIn{0.86f, 0, 0.49f};
const Vector3 WayOut{-1.05f, 0.25f, -0.25f};

const Pose Passenger{.Hips = {0, -0.3f, 0},
                     .Pelvis = {-18, 0, 0},
                     .Spine = {2, 0, 0},
                     .Head = {14, 0, 0},
                     .LeftHand = {-0.17f, 1.02f, 0.3f},
                     .RightHand = {0.17f, 1.02f, 0.3f},
                     .LeftFoot = {-0.13f, 0.47f, 0.72f},
                     .RightFoot = {0.13f, 0.47f, 0.72f},
                     .Heels = {-35, -35}};

/// `turn` is 1 with the wheel fully to the right.
Pose Driver(float turn = 0) {
    Pose pose = Passenger;
    pose.LeftHand = {-0.17f + 0.1f * std::abs(turn), 1.25f + 0.15f * turn, 0.5f};
    pose.RightHand = {0.17f - 0.1f * std::abs(turn), 1.25f - 0.15f * turn, 0.5f};
    pose.Head.y = 15 * turn;
    return pose;
}

Pose Rider(float turn = 0) {
    return {.Hips = {0, -0.05f, 0},
            .Spine = {22, 0, -10 * turn},
            .Head = {-18, 0, 0},
            .LeftHand = {-0.3f, 1.25f, 0.48f + 0.06f * turn},
            .RightHand = {0.3f, 1.25f, 0.48f - 0.06f * turn},
            .LeftFoot = {-0.26f, 0.3f, 0.05f},
            .RightFoot = {0.26f, 0.3f, 0.05f}};
}

Pose With(Pose pose, Vector3 Pose::* field, const Vector3& value) {
    pose.*field = value;
    return pose;
}

Pose At(const Pose& pose, const Vector3& travel) {
    return With(pose, &Pose::Travel, travel);
}

const Pose Reaching{.Hips = {0, -0.04f, 0.06f}, .Spine = {18, 12, 0}, .RightHand = {0.3f, 1.15f, 0.5f}};
const Pose Pulled{.Spine = {4, -18, 0}, .RightHand = {-0.15f, 1.12f, 0.42f}};
/// One leg in the car, and the head down under the roof.
const Pose Ducking{.Hips = {0, -0.27f, -0.05f},
                   .Spine = {32, 0, 0},
                   .LeftHand = {-0.3f, 1.3f, 0.42f},
                   .RightHand = {0.3f, 1.3f, 0.42f},
                   .LeftFoot = {-0.33f, 0.05f, 0.1f},
                   .RightFoot = {0.25f, 0.38f, 0.42f}};

Clip Hold(const Pose& pose) {
    return Looped(2, {{0, pose}});
}

Clip Steer(Pose (*seated)(float), float way) {
    return {1, false, [=](float phase) { return seated(way * phase); }};
}

Clip GetIn(const Pose& seated) {
    return Once({{0, {}}, {0.45f, At(Ducking, WayIn * Vector3(0.45f, 0, 0.8f))}, {0.9f, At(seated, WayIn)}});
}

/// The client stands it on the ground at 80%.
Clip GetOut(const Pose& seated) {
    return Once({{0, seated},
                 {0.25f, seated},
                 {0.55f, At(Ducking, WayOut * 0.55f)},
                 {0.85f, At({}, WayOut)},
                 {1.1f, At({}, WayOut)}});
}

void AddPair(ResourceTree& tree, const std::string& left, const std::string& right, const Clip& clip) {
    AddClip(tree, left, clip);
    AddClip(tree, right, {clip.Seconds, clip.Loop, [&clip](float phase) { return clip.PoseAt(phase).Mirrored(); }});
}

void AddCarClips(ResourceTree& tree) {
    const Pose rattling = With(Reaching, &Pose::RightHand, {0.24f, 1.15f, 0.42f});
    const Pose leaningOut = With(With(Driver(), &Pose::LeftHand, {-0.7f, 1.25f, 0.3f}), &Pose::Spine, {8, 0, 18});
    const std::pair<const char*, Clip> sided[]{
        {"align", Once({{0, {}}, {0.2f, {}}})},
        {"open", Once({{0, {}}, {0.28f, Reaching}, {0.55f, Pulled}, {0.7f, {}}})},
        {"getin", GetIn(Driver())},
        {"closedoor", Once({{0, Driver()}, {0.25f, leaningOut}, {0.6f, Driver()}})},
        {"getout", GetOut(Driver())},
        {"close", Once({{0, {}}, {0.15f, Pulled}, {0.35f, Reaching}, {0.6f, {}}})},
        {"doorlocked",
         Once({{0, {}}, {0.28f, Reaching}, {0.4f, rattling}, {0.52f, Reaching}, {0.64f, rattling}, {1, {}}})},
    };
    for (const auto& [name, clip] : sided)
        AddPair(tree, fmt::format("ped/CAR_{}_LHS", name), fmt::format("ped/CAR_{}_RHS", name), clip);
    AddClip(tree, "ped/CAR_sit", Hold(Driver()));
    AddClip(tree, "ped/CAR_sitp", Hold(Passenger));
    AddPair(tree, "ped/Drive_L", "ped/Drive_R", Steer(Driver, -1));
}

/// Swinging the right leg over the saddle from the left, bowed over the bars.
const Pose Astride{.Hips = {0, 0.02f, 0},
                   .Spine = {25, 0, -8},
                   .LeftHand = {-0.3f, 1.2f, 0.45f},
                   .RightHand = {0.3f, 1.2f, 0.45f},
                   .LeftFoot = {-0.12f, 0, 0},
                   .RightFoot = {0.35f, 0.75f, -0.35f},
                   .Heels = {10, 0}};

/// The feet on the pedals of a crank 0.17 m long, 0.3 m up and 0.05 m ahead of the root, at its turn `phase`: the right
/// pedal is ahead at 0, and goes down first.
Pose Pedalling(float phase) {
    constexpr float Crank = 0.17f;
    const Vector3 bracket(0, 0.3f, 0.05f);
    const float angle = 2 * Math::Pi * phase;
    const Vector3 right = Vector3(0, -std::sin(angle), std::cos(angle)) * Crank;
    Pose pose = Rider();
    pose.RightFoot = bracket + Vector3(0.14f, 0, 0) + right;
    pose.LeftFoot = bracket - Vector3(0.14f, 0, 0) - right;
    return pose;
}

/// Getting on and off: the client moves a rider the rest of the way onto the seat, and these carry it the part that it
/// leaves to them, which differs by group. `on` is for the left side.
Clip GetOn(const Vector3& on) {
    return Once({{0, {}}, {0.35f, At(Astride, on * 0.4f)}, {0.8f, At(Rider(), on)}});
}

Clip GetOff() {
    const Vector3 off(-0.9f, 0, -0.1f);
    return Once(
        {{0, Rider()}, {0.2f, Rider()}, {0.5f, At(Astride, off * 0.5f)}, {0.85f, At({}, off)}, {1.0f, At({}, off)}});
}

/// The groups of two-wheelers and quads differ in their names and in how far getting on carries the rider.
struct RiderGroup {
    const char* Prefix;
    const char *OnLeft, *OnRight, *OffLeft, *OffRight, *Ride, *Pillion;
    Vector3 WayOn;
};

constexpr RiderGroup RiderGroups[]{
    {"bikes/bikes_", "jumponR", "jumponL", "getoffRHS", "getoffLHS", "ride", "passanger", {0.86f, 0, -0.2f}},
    {"bikeh/bikeh_", "jumponL", "jumponR", "getoffRHS", "getoffLHS", "ride", "passenger", {0.66f, 0, 0.4f}},
    {"bikev/bikev_", "jumponR", "jumponL", "getoffRHS", "getoffLHS", "ride", "passenger", {0.53f, 0, -0.09f}},
    {"bmx/bmx_", "jumponL", "jumponR", "getoffRHS", "getoffLHS", "pedal", nullptr, {0.76f, 0, 0.22f}},
    {"mtb/mtb_", "jumponL", "jumponR", "getoffLHS", "getoffRHS", "pedal", nullptr, {0.76f, 0, -0.16f}},
    {"quad/quad_", "geton_LHS", "geton_RHS", "getoff_LHS", "getoff_RHS", "ride", "passenger", {0.87f, 0, -0.26f}},
};

} // namespace

void AddVehicleClips(ResourceTree& tree) {
    AddCarClips(tree);
    for (const RiderGroup& group : RiderGroups) {
        const std::string prefix = group.Prefix;
        AddPair(tree, prefix + group.OnLeft, prefix + group.OnRight, GetOn(group.WayOn));
        AddPair(tree, prefix + group.OffLeft, prefix + group.OffRight, GetOff());
        AddPair(tree, prefix + "left", prefix + "right", Steer(Rider, -1));
        // A bicycle's is played at the turn of its cranks.
        AddClip(tree, prefix + group.Ride, group.Pillion ? Hold(Rider()) : Clip{1, true, Pedalling});
        if (group.Pillion)
            AddClip(tree, prefix + group.Pillion, Hold(Rider()));
    }
}

} // namespace Drovik::Sandbox
