// A body's set-up and its loops.

#include "game/players/characters/Character.h"

#include "engine/async/Waits.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/data/definitions/Definitions.h"
#include "game/data/models/PedModelData.h"
#include "game/players/PlayersPool.h"
#include "game/players/characters/FootstepSound.h"
#include "game/players/movers/CharacterMovement.h"
#include "game/players/movers/SimpleCharacterMovement.h"

namespace Drovik::Players {

void Character::OnCreate() {
    // May be null, as for a server's actor; hence the checks of `Player` further on.
    Player = Object().Get<Players::Player>();
    m_IsLocal = Object().Get<LocalPlayer>() != nullptr;
    m_AnimationMixer = Object().Get<Engine::AnimationMixer>();
    m_MainLayer = &m_AnimationMixer->AddLayer();
    // This layer and the next are given bone names, so that the torso and the hands can play clips
    // of their own over the main layer.
    m_UpperBodyLayer = &m_AnimationMixer->AddLayer({"LowerSpine"});
    m_HandsLayer = &m_AnimationMixer->AddLayer({"LeftHand", "RightHand"});
    if (ReadBones())
        return;

    // Without a model or a head the body is of no use: it is switched off, and a remote player is
    // taken out of the pool as well.
    Game::SendWarning("Could not find a bone {0} on {1}", "Head", m_ModelInfo->Name);
    SetEnabled(false);
    if (IsRemote())
        PlayersPool::Remove(Player->ID());
}

bool Character::ReadBones() {
    const auto* data = Object().GetInChildren<PedModelData>();
    if (!data)
        return false;
    m_Model = data->Object();
    // `at` throws for a bone type outside the array, rather than writing past its end.
    for (const PedBoneData& bone : data->Bones)
        m_BoneTransforms.at(static_cast<size_t>(bone.Type)) = bone.Transform;
    // The head is the one bone that must exist; others may stay null, so callers of
    // `BoneTransform` have to check.
    return BoneTransform(Bone::Head) != nullptr;
}

void Character::Setup() {
    // The abilities are initialized before the rigid body and the mover exist, so `Initialize`
    // must not use either.
    SetAbilities();
    m_Rigidbody = Object().Add<Engine::Rigidbody>();
    if (SimpleMovement)
        m_Rigidbody->SetKinematic(true);
    else if (m_IsLocal)
        Movement = m_SweepMover = Object().Add<CharacterMovement>();
    else
        Movement = m_SimpleMover = Object().Add<SimpleCharacterMovement>();
    // Comes last because it configures the mover that was just added.
    Reset();
}

void Character::Reset() {
    if (m_SweepMover) {
        m_SweepMover->Reset();
        m_Rigidbody->SetInterpolated(true);
        m_Rigidbody->SetMass(60);
        m_SweepMover->SetSlopeLimit(60);
        m_SweepMover->SetStepOffset(0.45f);
        m_SweepMover->SetPerchOffset(0.3f);
        m_SweepMover->SetPerchAdditionalHeight(0.4f);
        m_SweepMover->Advanced.EnablePhysicsInteraction = true;
    }
    if (Movement) {
        Movement->SetCollisionLayers(
            Engine::MaskOf(LayerManager::Default, LayerManager::Ped, LayerManager::Vehicle, LayerManager::VehicleMesh));
    }
    SetDefaultDimensions();
}

void Character::SetDefaultDimensions() const {
    if (Movement)
        Movement->SetDimensions(DefaultRadius, StandingHeight, 0);
}

void Character::Start() {
    SetupHitBoxes();
    if (m_IsLocal)
        SetupSounds();
    // Runs after the hit boxes are set up, and in order of priority.
    for (const auto& ability : m_Abilities)
        ability->Start();
    if (Player)
        Player->UpdateWeapon();
    m_Started = true;
}

void Character::SetupSounds() {
    for (const auto& [bone, side] : {std::pair(Bone::LeftToe, "Left"), std::pair(Bone::RightToe, "Right")}) {
        if (Engine::SceneObject* toe = BoneTransform(bone))
            toe->Add<FootstepSound>(fmt::format("Assets/Sounds/Ped/{} Footsteps.wav", side));
    }
}

bool Character::IsFreezed() const {
    return Player && Player->IsFreezed();
}

Quaternion Character::GetTargetRotation(const Vector3& position) const {
    // Flattening the direction keeps the body upright: with a level body, a point 3 m ahead and 4
    // m higher still gives a heading straight ahead.
    return Math::LookRotation(Math::ProjectOnPlane(Math::Normalize(position - Object().Position()), Object().Up()));
}

void Character::Update() {
    // The keys come first, so that the abilities decide on this frame's input.
    UpdateKeys();
    UpdateAbilities();
}

void Character::LateUpdate() {
    for (const auto& ability : ActiveAbilities())
        ability->LateUpdate();
}

void Character::FixedUpdate() {
    for (const auto& ability : ActiveAbilities())
        ability->FixedUpdate();
    // The simple mover moves within the fixed step, after the abilities' own `FixedUpdate`. The
    // sweep mover waits for the end of the step, in `RunEndOfStepLoop`.
    if (m_SimpleMover)
        Move();
}

Engine::Task<> Character::RunEndOfStepLoop() {
    for (;;) {
        co_await Engine::EndOfStep();
        // Chosen anew in each step, because the loop starts with `OnEnable` and does not depend on
        // `Setup` having run. A body without a mover also gets to `Move`, which returns at once.
        if (m_SimpleMover)
            m_SimpleMover->EndStep();
        else
            Guard([this] { Move(); });
    }
}

void Character::Move() {
    if (!HasActiveMover())
        return;
    const float deltaTime = Engine::Time::FixedDeltaTime();
    UpdateDirection();
    // A frozen body gets no say from its abilities, yet its mover still steps, with zero velocity.
    if (IsFreezed()) {
        Movement->SetVelocity({});
    } else {
        // Cleared before the abilities run, so that the first one to update the position or
        // rotation in this step can claim it.
        IsPositionUpdated = IsRotationUpdated = false;
        for (const auto& ability : ActiveAbilities())
            ability->Move(deltaTime);
    }
    if (m_SweepMover)
        m_SweepMover->Move(deltaTime);
    else
        m_SimpleMover->Move();
}

void Character::OnAnimatorMove() {
    // A frame of no length would divide by zero, so the last values are kept. The position becomes
    // a speed, as 0.05 m in 0.02 s gives 2.5 m/s, while the rotation stays the turn of one frame.
    if (const float deltaTime = Engine::Time::DeltaTime(); deltaTime > 0) {
        m_RootMoveDeltaPosition = m_AnimationMixer->DeltaPosition() / deltaTime;
        m_RootMoveDeltaRotation = m_AnimationMixer->DeltaRotation();
    }
}

void Character::OnAnimatorIK(int layerIndex) const {
    for (const auto& ability : ActiveAbilities())
        ability->OnAnimatorIK(layerIndex);
}

} // namespace Drovik::Players
