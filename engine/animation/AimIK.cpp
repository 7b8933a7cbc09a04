#include "engine/animation/AimIK.h"

#include "engine/async/Time.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {
namespace {

/// Enough for any chain of a body; more only costs time.
constexpr int MaxIterations = 16;

/// Left alone when it is this near the target, in degrees.
constexpr float ReachedAngle = 0.01f;

} // namespace

// Every solver that exists and is on an active object, also a disabled one, whose event is still raised.
class AimIK::System : public Trackable {
public:
    System() { Scene::Current().On(Phase::Aim).Subscribe(*this, &System::Run); }

    std::vector<Ref<AimIK>> Solvers;

private:
    void Run() {
        std::erase_if(Solvers, [](const Ref<AimIK>& solver) { return !solver; });
        for (size_t i = 0, count = Solvers.size(); i < count; ++i) { // a subscriber may add one
            if (AimIK* solver = Solvers[i].Get(); solver && solver->Object().IsActiveInHierarchy()) {
                solver->Solve();
                solver->OnPostUpdate.Raise();
            }
        }
    }
};

void AimIK::OnCreate() {
    static SceneLocal<System> s_System;
    s_System->Solvers.emplace_back(this);
}

void AimIK::OnDestroy() {
    Restore();
}

void AimIK::SetChain(std::vector<Link> chain, SceneObject& root) {
    Restore();
    m_Chain = std::move(chain);
    m_Root = root;
    m_Poses.assign(m_Chain.size(), {});
}

void AimIK::Restore() {
    for (size_t i = 0; i < m_Poses.size(); ++i) {
        BonePose& pose = m_Poses[i];
        if (pose.HasWritten && m_Chain[i].Bone && m_Chain[i].Bone->LocalRotation() == pose.Written)
            m_Chain[i].Bone->SetLocalRotation(pose.Animated);
        pose.HasWritten = false;
    }
}

bool AimIK::CanSolve() const {
    const bool isFinite = Math::IsFinite(Position) && Math::IsFinite(Axis) && std::isfinite(Weight);
    return IsEnabled() && isFinite && Weight > 0 && Iterations > 0 && AimedTransform && m_Root &&
           Math::Length(Axis) > Math::MinLength &&
           std::ranges::all_of(m_Chain, [](const Link& link) { return static_cast<bool>(link.Bone); });
}

void AimIK::Solve() {
    Restore(); // a bone that no clip drives still holds what was written last frame
    if (!CanSolve())
        return;
    for (size_t i = 0; i < m_Chain.size(); ++i)
        m_Poses[i].Animated = m_Chain[i].Bone->LocalRotation();

    // Only the links that carry the aimed object can point it; a neck doesn't move a gun in the hand.
    m_Carriers.clear();
    for (size_t i = 0; i < m_Chain.size(); ++i) {
        if (AimedTransform->IsBelow(*m_Chain[i].Bone))
            m_Carriers.push_back(i);
    }
    for (int iteration = 0, count = std::min(Iterations, MaxIterations); iteration < count; ++iteration) {
        for (size_t i = 0; i < m_Carriers.size(); ++i) // root first; each takes its share of what is left
            TurnLink(m_Carriers[i], 1.f / static_cast<float>(m_Carriers.size() - i));
    }

    const float weight = Math::Clamp01(Weight);
    for (size_t i = 0; i < m_Chain.size(); ++i) {
        SceneObject& bone = *m_Chain[i].Bone;
        BonePose& pose = m_Poses[i];
        bone.SetLocalRotation(Math::Slerp(pose.Animated, bone.LocalRotation(), weight));
        pose.Written = bone.LocalRotation();
        pose.HasWritten = true;
    }
}

void AimIK::TurnLink(size_t index, float share) {
    const Vector3 aimed = AimedTransform->TransformDirection(Axis);
    const Vector3 wanted = Position - AimedTransform->Position();
    if (Math::Length(wanted) <= Math::MinLength || Math::Angle(aimed, wanted) < ReachedAngle)
        return;

    const Link& link = m_Chain[index];
    SceneObject& bone = *link.Bone;
    const Quaternion parent = bone.Parent() ? bone.Parent()->Rotation() : Quaternion();
    const Quaternion turn = Math::Slerp(Quaternion(), Math::FromToRotation(aimed, wanted), share);
    const Quaternion turned = Math::Inverse(parent) * turn * parent * bone.LocalRotation();

    // The limit holds the turn that the solver adds, away from the pose that the animation gave.
    const Quaternion& animated = m_Poses[index].Animated;
    const Quaternion added = Math::Inverse(animated) * turned;
    const float limit = std::isfinite(link.Limit) ? std::max(link.Limit, 0.f) : 0.f;
    bone.SetLocalRotation(animated * Math::RotateTowards(Quaternion(), added, limit));
}

} // namespace Drovik::Engine
