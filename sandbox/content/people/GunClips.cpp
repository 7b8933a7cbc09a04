#include "engine/base/Text.h"
#include "sandbox/content/people/Holds.h"
#include "sandbox/content/people/ItemClips.h"

namespace Drovik::Sandbox {
namespace {

using namespace ItemClips;

/// The weapon thrown up by a shot, and brought back to the aim.
Clip Recoil(const Pose& aim, float kick, float seconds) {
    Pose kicked = aim;
    kicked.RightHand += Vector3(0, 0.6f, -1) * kick;
    kicked.LeftHand += Vector3(0, 0.5f, -1) * kick;
    kicked.Head.x -= 40 * kick;
    return Once({{0, aim}, {0.03f, kicked}, {seconds, aim}});
}

/// The hands meet at the gun, change its magazine at the belt and raise it again.
Clip Reloading(const Pose& aim) {
    Pose lowered = aim, out = aim, in = aim;
    lowered.RightHand = {0.1f, 1.17f, 0.32f};
    lowered.LeftHand = {0.02f, 1.13f, 0.3f};
    lowered.Head = {25, 0, 0};
    out.RightHand = in.RightHand = lowered.RightHand;
    out.Head = in.Head = lowered.Head;
    out.LeftHand = {-0.2f, 0.98f, 0.12f};
    in.LeftHand = {0.05f, 1.08f, 0.3f};
    return Once({{0, aim}, {0.25f, lowered}, {0.55f, out}, {0.9f, in}, {1.15f, lowered}, {1.4f, aim}});
}

/// What a gun needs while it is aimed; `kick` is how far a shot throws the hands back, in metres.
void AddAiming(Group& group, const std::string& prefix, Hold hold, float kick, float fireSeconds) {
    const Pose arms = AimingArms(hold), aim = With({}, arms), crouchedAim = With(Crouching, arms);
    group.Add(prefix + "_aim", Held(aim), "Aiming");
    group.Add(prefix + "_crouch_aim", Held(crouchedAim), "CrouchAiming");
    group.Add(prefix + "_aim_start", Once({{0, {}}, {0.25f, aim}}), "AimingStart");
    group.Add(prefix + "_crouch_aim_start", Once({{0, Crouching}, {0.25f, crouchedAim}}), "CrouchAimingStart");
    group.Add(prefix + "_fire", Recoil(aim, kick, fireSeconds), "Fire");
    group.Add(prefix + "_crouch_fire", Recoil(crouchedAim, kick, fireSeconds), "CrouchFire");
}

/// Over the shoulder to that side, curled up, and back onto the heels 1.6 m away.
Clip Roll(float side) {
    const auto rolled = [&](float seconds, float angle, float hips, float feet) {
        Pose pose = Crouching;
        pose.Travel = {side * 1.6f * seconds / 0.8f, 0, 0};
        pose.Hips.y = hips;
        pose.Pelvis.z = -side * angle;
        pose.Spine = {35, 0, 0};
        pose.Head = {30, 0, 0};
        pose.LeftHand = {-0.12f, 1.25f, 0.25f};
        pose.RightHand = {0.12f, 1.25f, 0.25f};
        pose.LeftFoot = {-0.12f, feet, 0.1f};
        pose.RightFoot = {0.12f, feet, 0.1f};
        return KeyPose{seconds, pose};
    };
    Pose end = Crouching;
    end.Travel = {side * 1.6f, 0, 0};
    end.Pelvis.z = -side * 360;
    return Once({{0, Crouching},
                 rolled(0.15f, 80, -0.6f, 0.1f),
                 rolled(0.35f, 180, -0.35f, 0.95f),
                 rolled(0.55f, 280, -0.6f, 0.3f),
                 {0.8f, end}});
}

/// A drive of the right forearm, as with a rifle's butt.
Clip ButtBlow(const Pose& body) {
    const Pose aim = With(body, AimingArms(Hold::Rifle));
    Pose drawn = aim, struck = aim;
    drawn.RightHand = {0.3f, 1.28f, -0.05f};
    drawn.Spine.y += 20;
    struck.RightHand = {0.05f, 1.42f, 0.5f};
    struck.LeftHand = {0.1f, 1.3f, 0.3f};
    struck.Spine.y -= 15;
    return Once({{0, aim}, {0.2f, drawn}, {0.32f, struck}, {0.6f, aim}});
}

/// A pistol's or a rifle's: those of one hold.
void AddHeld(Group& group, const std::string& prefix, Hold hold, float kick) {
    constexpr float FireSeconds = 0.12f;
    const Pose arms = AimingArms(hold);
    AddCarriage(group, prefix, arms);
    AddAiming(group, prefix, hold, kick, FireSeconds);
    group.Add(prefix + "_reload", Reloading(With({}, arms)), "Reload");
    group.Add(prefix + "_crouch_reload", Reloading(With(Crouching, arms)), "CrouchReload");
}

} // namespace

void AddGunClips(ResourceTree& tree) {
    constexpr float ButtStart = 0.4f, ButtEnd = 0.7f;
    Group pistol(tree, "Pistol"), rifle(tree, "Rifle");
    AddHeld(pistol, "weapons/pistol", Hold::Pistol, 0.06f);
    AddHeld(rifle, "weapons/rifle", Hold::Rifle, 0.04f);
    pistol.AddBlow("ButtKick", "weapons/butt", ButtBlow({}), ButtStart, ButtEnd);
    pistol.AddBlow("CrouchButtKick", "weapons/crouch_butt", ButtBlow(Crouching), ButtStart, ButtEnd);
    pistol.Add("weapons/roll_left", Roll(-1), "CrouchRollLeft");
    pistol.Add("weapons/roll_right", Roll(1), "CrouchRollRight");
    for (const char* name : {"ButtKick", "CrouchButtKick", "CrouchRollLeft", "CrouchRollRight"})
        rifle.Share(pistol, name);

    // Pumped, with a heavier kick; the rest is the rifle's.
    Group shotgun(tree, "Shotgun");
    const Pose shouldered = AimingArms(Hold::Rifle);
    shotgun.Add("weapons/shotgun_fire", Recoil(With({}, shouldered), 0.09f, 0.3f), "Fire");
    shotgun.Add("weapons/shotgun_crouch_fire", Recoil(With(Crouching, shouldered), 0.09f, 0.3f), "CrouchFire");

    // Held to the eyes; walking, rolling and reloading are the pistol's.
    Group camera(tree, "Camera");
    AddAiming(camera, "weapons/camera", Hold::Camera, 0.005f, 0.15f);
    camera.List("Idle", "weapons/camera_aim");
    camera.List("CrouchIdle", "weapons/camera_crouch_aim");
}

} // namespace Drovik::Sandbox
