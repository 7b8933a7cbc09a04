// The steps from the ground to the seat, and back. Each clip's events take the next one.

#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/players/PlayersPool.h"
#include "game/players/abilities/AlignToPoint.h"
#include "game/players/abilities/Drive.h"
#include "game/players/abilities/MoveToPoint.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Players {
namespace {

using namespace Vehicles;
using enum Vehicles::Animation;
using State = DriveState;

constexpr float GentleSwing = 50, BriskSwing = 100; ///< strengths of a door's spring

} // namespace

// Takes over once the walk to the seat's entering position has ended, well or not. The local
// player reports the entry and pauses its own network updates until OnGetInFinish resumes them; a
// remote one is moved by the root motion of its clips instead.
void Drive::OnStartPositionReached(bool success) {
    if (!IsActive())
        return;
    if (!success || !HasVehicle())
        return Stop();
    if (Body().IsLocal()) {
        PlayersPool::LocalPlayer().SendEnterVehicleNotification(m_SelectedVehicle->ID, !m_SelectedSeat->IsDriver());
        Body().Player->SetNetworkUpdateStatus(false);
    } else {
        Body().UseRootMovePosition = Body().UseRootMoveRotation = true;
    }
    m_UsePositionInput = m_UseRotationInput = false;
    // Without a door to open, or with an airplane, the alignment and door clips are skipped and
    // the player goes straight onto the seat.
    if (!m_SelectedSeat->Door || IsIn(VehicleType::Airplane))
        return GetInStart();

    Body().GetAbility<AlignToPoint>()->SetTarget(GetEnteringPosition(*m_SelectedSeat),
                                                 GetTargetLookPosition(*m_SelectedSeat), {},
                                                 &m_SelectedVehicle->Object(), Math::Infinity);
    m_DriveState = State::Open;
    PlaySteps(AlignLeft, AlignRight, FadeTime, {{1, &Drive::OnAlignFinish}});
}

// Counts on the seat having a door, since OnStartPositionReached sends doorless seats to
// GetInStart. A locked vehicle ends the ability when the locked-door clip does; otherwise the door
// starts to swing at 0.42 of the opening clip.
void Drive::OnAlignFinish() {
    StopApproach();
    if (m_SelectedVehicle->IsDoorsLocked) {
        Mover().SetRotation(Body().GetTargetRotation(m_SelectedSeat->Door->Object().Position()));
        m_OpenState = PlaySteps(DoorLockedLeft, DoorLockedRight, FadeTime, {{1, &Drive::Stop}});
    } else {
        m_OpenState = PlaySteps(OpenLeft, OpenRight, FadeTime,
                                {{0.42f, &Drive::OnVehicleDoorOpenStart}, {1, &Drive::OnVehicleDoorOpenFinish}});
    }
}

// Serves two clips. From outside, in State::Open, the door gets a spring of 50 and becomes
// passable for the player; from the seat, in State::SitClose, it gets 100 and its colliders stay
// as they are.
void Drive::OnVehicleDoorOpenStart() {
    const bool isOutside = m_DriveState == State::Open;
    m_SelectedSeat->Door->Open(isOutside ? GentleSwing : BriskSwing);
    if (isOutside)
        PassThroughDoor();
}

// Halts the door wherever its swing has got to. Only State::Open goes on to the seat from here;
// the clips for closing from the seat and for getting out just need the halt. The latter also runs
// for seats without a door, hence the null check.
void Drive::OnVehicleDoorOpenFinish() {
    if (m_SelectedSeat->Door)
        m_SelectedSeat->Door->Stop();
    if (m_DriveState == State::Open) {
        RestoreDoor();
        GetInStart();
    }
}

void Drive::OnVehicleDoorCloseStart() {
    m_SelectedSeat->Door->Close(BriskSwing);
}

void Drive::PassThroughDoor() {
    for (const auto& collider : m_SelectedSeat->Door->Colliders()) {
        if (collider)
            m_PassedColliders.push_back({collider, collider->Object().Layer()});
    }
    // A second loop, so that each layer is on record before one is changed. If two colliders share
    // an object, a single loop would note Water as the second one's own layer, and RestoreDoor
    // would leave it there.
    for (const DoorCollider& door : m_PassedColliders) {
        Mover().IgnoreCollision(*door.Collider);
        door.Collider->Object().SetLayer(LayerManager::Water); // which nothing bumps into
    }
}

// The list is emptied as it is read, so a repeated call, as from StopApproach after the door has
// opened, changes nothing. A collider that has gone in the meantime is passed over.
void Drive::RestoreDoor() {
    for (const auto& [collider, layer] : std::exchange(m_PassedColliders, {})) {
        if (collider) {
            Mover().IgnoreCollision(*collider, false);
            collider->Object().SetLayer(layer);
        }
    }
}

void Drive::StopApproach() {
    Body().GetAbility<MoveToPoint>()->RemoveTarget();
    Body().GetAbility<AlignToPoint>()->StopAbility();
    RestoreDoor();
}

void Drive::GetInStart() {
    // Another player may have taken the seat during the walk and the door clip, so it is looked at
    // right before attaching.
    if (m_SelectedVehicle->GetPlayerOnSeat(*m_SelectedSeat))
        return Stop();
    Body().UseRootMovePosition = Body().UseRootMoveRotation = true;
    AttachToSeat();
    m_DriveState = State::GetIn;
    const bool stepsAboard = IsIn(VehicleType::Boat) || IsIn(VehicleType::Airplane);
    m_GetInState = stepsAboard ? PlayClip(SitDriver) : PlaySteps(GetInLeft, GetInRight, FadeTime, {});
    // Has to follow AttachToSeat, because the local position is then measured from the seat. With
    // a seat offset of 0, a local x of -0.8 and no correction, 0.8 along x remains for UpdateGetIn
    // to make up.
    m_GetInPositionOffset = GetSeatPositionOffset() - Object().LocalPosition() + GetInCorrection();
    if (Body().IsLocal())
        Game::MainCamera().SetTarget(*m_SelectedVehicle, CameraMode::Vehicle);
}

// Closes the gap to the seat at 1 unit per second, or 3 in a boat: with 0.8 left and a frame of
// 0.02 s, the player moves 0.02 and 0.78 remains. An airplane takes the whole gap in one frame.
// The next stage waits for both the gap and the clip, whichever takes longer.
void Drive::UpdateGetIn() {
    const float speed = IsIn(VehicleType::Boat) ? 3 : 1;
    const Vector3 left = IsIn(VehicleType::Airplane)
                             ? Vector3(0)
                             : Math::MoveTowards(m_GetInPositionOffset, Vector3(0), speed * Engine::Time::DeltaTime());
    // Adds only the difference between the old and new remainder, so movement that the clip itself
    // brings is kept.
    Object().SetLocalPose(Object().LocalPosition() + std::exchange(m_GetInPositionOffset, left) - left, {});
    if (Math::Length(left) < 0.01f && m_GetInState->NormalizedTime() > 0.99f)
        OnGetInFinish();
}

// Reached from UpdateGetIn and from DirectPutInVehicle. Setting the pose outright removes what is
// left of the gap. For the local player the vehicle is assigned before network updates resume.
void Drive::OnGetInFinish() {
    Object().SetLocalPose(GetSeatPositionOffset(), {});
    if (Body().IsLocal()) { // the others count as inside from their first record there
        SetVehicle();
        Game::MainCamera().SetTarget(*m_SelectedVehicle, CameraMode::Vehicle);
    }
    Body().Player->SetNetworkUpdateStatus(true);
    if (!m_SelectedSeat->Door)
        return OnVehicleSit();
    m_DriveState = State::SitClose;
    // The order of the shares matters: the door is pushed at 0.17, halted at 0.28 and pulled shut
    // from 0.44, and the player counts as seated at the end.
    PlaySteps(SitCloseLeft, SitCloseRight, 0,
              {{0.17f, &Drive::OnVehicleDoorOpenStart},
               {0.28f, &Drive::OnVehicleDoorOpenFinish},
               {0.44f, &Drive::OnVehicleDoorCloseStart},
               {1, &Drive::OnVehicleSit}});
}

// BeginExit accepts only the two states set here, so an exit can't begin before this point.
// State::SitDriver is the state, while the bare SitDriver is the clip.
void Drive::OnVehicleSit() {
    m_DriveState = m_SelectedSeat->IsDriver() ? State::SitDriver : State::SitPassenger;
    PlayClip(m_SelectedSeat->IsDriver() ? SitDriver : SitPassenger, 0);
}

// Attaches before OnGetInFinish, which sets a pose relative to the seat. Remote players get their
// vehicle here because OnGetInFinish assigns it only to the local one.
void Drive::DirectPutInVehicle() {
    StopApproach();
    AttachToSeat();
    OnGetInFinish();
    if (Body().IsRemote())
        SetVehicle();
}

// A passenger is only linked to the vehicle. A driver is also registered with it, and a local
// driver gets the controls, which BeginExit takes away again, and the speedometer's range.
void Drive::SetVehicle() const {
    Body().Player->Vehicle = m_SelectedVehicle;
    if (!m_SelectedSeat->IsDriver())
        return;
    m_SelectedVehicle->SetDriver(Body().Player);
    if (Body().IsLocal()) {
        m_SelectedVehicle->SetUseInput(true);
        WebViewSystem::Run("interface('Hud').speedometer.maxSpeed = {}", m_SelectedVehicle->Handling().MaxGearVelocity);
    }
}

void Drive::BeginExit() {
    if (!IsActive() || !HasVehicle() || (m_DriveState != State::SitDriver && m_DriveState != State::SitPassenger))
        return;
    if (m_DriveState == State::SitDriver)
        m_SelectedVehicle->SetUseInput(false);
    if (Body().IsLocal())
        PlayersPool::LocalPlayer().SendExitVehicleNotification(m_SelectedVehicle->ID);
    else
        Body().UseRootMovePosition = Body().UseRootMoveRotation = true;
    if (IsIn(VehicleType::Boat))
        return Stop();

    const auto exit = TryGetExitSeatAndSide();
    if (!exit) {
        // Worked out before Stop() ends the run that holds the selected vehicle. With the vehicle
        // at height 10 and bounds reaching 1.5 up, the player is put at 12.5.
        const Vector3 roof = m_SelectedVehicle->Object().Position() + Math::Up * (m_SelectedVehicle->Bounds.Max.y + 1);
        Stop();
        return Mover().SetPosition(roof);
    }
    Body().Player->SetNetworkUpdateStatus(false); // its last record still names the seat that it had
    m_DriveState = State::GetOut;
    m_WantStopAbility = false;
    // The way out may lead over the neighbouring seat, so the player is attached anew and posed
    // there before the clip starts.
    m_SelectedSeat = exit->first;
    m_UseSide = exit->second;
    AttachToSeat();
    Object().SetLocalPose(GetSeatPositionOffset(), {});
    PlaySteps(
        GetOutLeft, GetOutRight, 0,
        {{0.23f, &Drive::OnVehicleDoorOpenFinish}, {0.8f, &Drive::OnGetOutGrounded}, {1, &Drive::OnGetOutFinish}});
    if (m_SelectedSeat->Door)
        m_SelectedSeat->Door->Open(BriskSwing);
}

// Tries the seat's own way first, then the neighbour's, and gives nothing if both are blocked.
// Flipping the lowest bit pairs the seats: 0 with 1, 2 with 3. Without opposite seats, the left
// and right of the same seat are tried.
std::optional<std::pair<VehicleSeat*, VehiclePartSide>> Drive::TryGetExitSeatAndSide() const {
    VehicleSeat* own = m_SelectedSeat.Get();
    std::vector<std::pair<VehicleSeat*, Side>> ways{{own, Side::Left}, {own, Side::Right}};
    if (m_SelectedVehicle->HasOppositeSeat()) {
        ways = {{own, own->Side()}};
        const auto& seats = m_SelectedVehicle->Seats;
        if (const auto opposite = seats.find(own->Index() ^ 1); opposite != seats.end())
            ways.emplace_back(opposite->second.Get(), opposite->second->Side());
    }
    const auto free = std::ranges::find_if(ways, [this](auto way) { return !HasExitObstacle(*way.first, way.second); });
    return free != ways.end() ? std::optional(*free) : std::nullopt;
}

// Sweeps the player's capsule 0.9 sideways from the seat. The sweep begins amid the vehicle's own
// colliders, hence the predicate that picks them out.
bool Drive::HasExitObstacle(const VehicleSeat& seat, Side side) const {
    constexpr float Reach = 0.9f;
    return Mover().CapsuleCast(seat.Object().Position(), SideDirection(side), Reach,
                               [this](const auto& collider) { return m_SelectedVehicle->Owns(collider); });
}

// Comes at 0.8 of the clip, so the player is already free of the seat and on the ground for the
// rest of it.
void Drive::OnGetOutGrounded() {
    DetachFromSeat();
    Mover().AdjustToGround();
    if (Body().IsLocal())
        Game::MainCamera().SetTarget(*Body().Player, CameraMode::Ped);
}

// Shuts the door from outside as a last stage, unless there is none or a stop was asked for during
// the exit.
void Drive::OnGetOutFinish() {
    if (m_WantStopAbility || !m_SelectedSeat->Door)
        return Stop();
    m_DriveState = State::Close;
    PlaySteps(CloseLeft, CloseRight, FadeTime, {{1, &Drive::Stop}});
    m_SelectedSeat->Door->Close(GentleSwing);
}

} // namespace Drovik::Players
