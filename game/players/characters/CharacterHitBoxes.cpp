// Where a body can be hit, and what it strikes with.

#include "game/data/definitions/Definitions.h"
#include "game/players/characters/Character.h"
#include "game/players/characters/HitBox.h"

namespace Drovik::Players {
namespace {

using enum Bone;

/// In its bone's space. A box has a size, a capsule a height along x, and a sphere neither.
struct HitShape {
    Bone Type;
    Vector3 Center;
    // A radius of 0 marks a box, and a height of 0 beside a real radius marks a sphere.
    // AddCollider relies on these defaults, so an entry names only what its shape has.
    float Radius = 0;
    float Height = 0;
    Vector3 Size;
    // Chooses a HandsHitBox in place of a plain BodyHitBox. The part can still be hit, since the
    // one derives from the other.
    bool Strikes = false;
};

// A limb's centre lies about half its height along x, so that the capsule begins near the bone's
// origin: 0.5219554 / 2 gives the lower leg's 0.2609777.
const HitShape Person[]{
    {LowerSpine, {0, 0, 0.05f}, 0, 0, {0.34f, 0.38f, 0.3f}},
    {UpperSpine, {0.16f, 0, 0.05f}, 0, 0, {0.37f, 0.41f, 0.33f}},
    {Head, {0.1f, 0, 0}, 0.13f},
    {LeftUpperLeg, {0.227f, 0, 0}, 0.1366833f, 0.4556108f},
    {RightUpperLeg, {0.2278054f, 0, 0}, 0.1366833f, 0.4556108f},
    {LeftLowerLeg, {0.2609777f, 0, 0}, 0.1304888f, 0.5219554f},
    {RightLowerLeg, {0.2609777f, 0, 0}, 0.1304888f, 0.5219554f},
    {LeftUpperArm, {0.1399146f, 0, 0}, 0.06995728f, 0.2798291f},
    {RightUpperArm, {0.1399146f, 0, 0}, 0.06995728f, 0.2798291f},
    {LeftLowerArm, {0.15f, 0.02f, 0}, 0.06f, 0.3f},
    {RightLowerArm, {0.15f, 0.02f, 0}, 0.06f, 0.3f, {}, true},
    {LeftHand, {0.075f, 0, 0}, 0.05f, 0.15f, {}, true},
    {RightHand, {0.075f, 0, 0}, 0.05f, 0.15f, {}, true},
};

// Two models aren't of a person's build, and are covered with spheres.
struct OddModel {
    int ID;
    // Only the spheres that differ between the two models; those of OddLimbs are added to both.
    std::vector<HitShape> Trunk;
};

const OddModel OddModels[]{
    {15555, {{Neck, {0.05f, 0, 0}, 0.6f}, {LowerSpine, {0.2f, 0, 0}, 0.3f}, {UpperSpine, {}, 0.4f}}},
    {15556,
     {{Head, {-0.1f, 0, 0.25f}, 0.45f},
      {Neck, {-0.1f, 0, 0}, 0.5f},
      {LowerSpine, {0.1f, 0, 0}, 0.35f},
      {UpperSpine, {-0.1f, 0, 0}, 0.5f}}},
};

const HitShape OddLimbs[]{
    {Pelvis, {-0.1f, 0, 0}, 0.2f},
    {LeftLowerArm, {-0.15f, 0, 0}, 0.2f},
    {RightLowerArm, {-0.15f, 0, 0}, 0.2f},
    {LeftHand, {}, 0.2f},
    {RightHand, {}, 0.2f},
    {LeftLowerLeg, {-0.15f, 0, 0}, 0.3f},
    {RightLowerLeg, {-0.15f, 0, 0}, 0.3f},
    {LeftFoot, {}, 0.2f},
    {RightFoot, {}, 0.2f},
};

// The radius must be tested first, because a box has no height either and would otherwise become a
// sphere of radius 0. The person's lower spine (0, 0) gives a box, the head (0.13, 0) a sphere and
// a hand (0.05, 0.15) a capsule.
Engine::Collider& AddCollider(Engine::SceneObject& bone, const HitShape& shape) {
    constexpr int AlongX = 0;
    if (shape.Radius == 0)
        return bone.Add<Engine::BoxCollider>(shape.Size, shape.Center);
    if (shape.Height == 0)
        return bone.Add<Engine::SphereCollider>(shape.Radius, shape.Center);
    return bone.Add<Engine::CapsuleCollider>(shape.Radius, shape.Height, shape.Center, AlongX);
}

void AddHitBoxes(const Character& body, std::span<const HitShape> shapes) {
    for (const HitShape& shape : shapes) {
        Engine::SceneObject* bone = body.BoneTransform(shape.Type);
        // A model may lack a bone; its shape is then left out and the others are still added.
        if (!bone)
            continue;
        // A trigger reports contacts without pushing anything. It sits on the same object as the
        // hit box, which is where HitBox::Arm looks for it.
        AddCollider(*bone, shape).SetTrigger(true);
        if (shape.Strikes)
            bone->Add<HandsHitBox>(shape.Type);
        else
            bone->Add<BodyHitBox>(shape.Type);
    }
}

void ArmHitBoxes(const Engine::SceneObject& model, bool armed) {
    for (HitBox* hitBox : model.GetAllInChildren<HitBox>())
        hitBox->Arm(armed);
}

} // namespace

void Character::SetupHitBoxes() {
    const auto odd = std::ranges::find(OddModels, m_ModelInfo->ID, &OddModel::ID);
    // A model that isn't listed by its ID counts as a person.
    if (odd == std::end(OddModels)) {
        AddHitBoxes(*this, Person);
    } else {
        AddHitBoxes(*this, odd->Trunk);
        AddHitBoxes(*this, OddLimbs);
    }
}

void Character::BeginBlow(const Blow& blow) {
    // The blow is stored before arming, because each hit box asks its holder for the current blow
    // and stays unarmed if it has no part in one.
    m_Blow = blow;
    ArmHitBoxes(Model(), true);
}

void Character::EndBlow() {
    m_Blow.reset();
    ArmHitBoxes(Model(), false);
}

} // namespace Drovik::Players
