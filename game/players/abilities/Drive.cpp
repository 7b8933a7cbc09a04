// Choosing a seat, the course of the ability, and sitting.

#include "game/players/abilities/Drive.h"

#include "game/core/Game.h"
#include "game/physics/AirplaneController.h"
#include "game/players/PlayersPool.h"
#include "game/players/abilities/MoveToPoint.h"
#include "game/players/abilities/Moving.h"
#include "game/players/characters/Character.h"
#include "game/services/F.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Bicycle.h"
#include "game/vehicles/controllers/WheeledVehicle.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Players {
namespace {

using namespace Vehicles;
using enum Players::DriveState;

/// How the clips of an animation group fit the seats of its vehicles.
struct SeatFit {
    std::string_view AnimGroup;
    Vector3 Offset;     ///< of the feet from the seat
    Vector3 Correction; ///< undoes the travel of the clip that gets in from the right
};

const SeatFit SeatFits[]{
    {"bikeh", {0, -0.68f, 0}, {0.66f, 0, -0.4f}},
    {"bikes", {0, -0.95f, -0.1f}, {0.86f, 0, 0.2f}},
    {"bikev", {0, -0.92f, -0.15f}, {0.53f, 0, 0.09f}},
    {"bmx", {0, -0.95f, -0.07f}, {0.76f, 0, -0.22f}},
    {"quad", {0, -0.85f, -0.1f}, {0.87f, 0, 0.26f}},
    {"mtb", {-0.03f, -1.11f, 0.08f}, {0.76f, 0, 0.16f}},
    {VehicleAnimationGroup::DefaultName, {0, -0.65f, 0}, {0.86f, 0, -0.49f}},
};

// Matches the group by its exact name. A group without a row gets an empty SeatFit, whose name
// doesn't equal DefaultName either, so GetInCorrection takes its general path for it.
SeatFit FitOf(const BaseVehicle& vehicle) {
    const auto fit = std::ranges::find(SeatFits, vehicle.ModelInfo().AnimGroup, &SeatFit::AnimGroup);
    return fit != std::end(SeatFits) ? *fit : SeatFit{};
}

/// How far beside its seat a player gets in. One steps aboard a boat where he finds the seat, and a pilot is put in
/// his aeroplane's seat without a walk, so that his seat is simply the nearest.
float SideOffset(const VehicleSeat& seat) {
    const VehicleType type = seat.Vehicle().Type();
    if (type == VehicleType::Airplane || (!seat.Door && type == VehicleType::Boat))
        return 0;
    return seat.Door ? 1.2f : 1;
}

/// What a driver who has gone leaves: no hands on the controls. A boat's helm is gathered afresh each frame.
void LetGoOfControls(BaseVehicle& vehicle) {
    // Each kind of vehicle keeps its input in its own place, hence the casts. For an aeroplane
    // only pitch, roll and yaw are centred; the other fields of its input keep their values.
    if (auto* wheeled = dynamic_cast<WheeledVehicle*>(&vehicle)) {
        wheeled->Physics().ReleaseInputs();
    } else if (auto* aeroplane = dynamic_cast<Kestova::AirplaneController*>(&vehicle)) {
        Kestova::AirplaneInput& stick = aeroplane->input;
        stick.pitch = stick.roll = stick.yaw = 0;
    }
}

} // namespace

// Either action can start the ability. Which one it was is read again in CanStartAbility, where a
// held SeatPassenger asks for a passenger's seat.
Ability::InputActions Drive::StartInputRegistration() const {
    return {Game::Controls().Main.Action, Game::Controls().OnFoot.SeatPassenger};
}

void Drive::Start() {
    if (Body().IsLocal())
        Game::Controls().Main.Action.Performed.Subscribe(*this, &Drive::ExitFromVehicle);
}

/// A step that fails half way, such as for a clip that the vehicle lacks, puts the player back on foot rather than
/// leave it stuck between the seat and the street.
void Drive::Safely(const std::function<void()>& step) {
    // The step may have stopped the ability before it failed, so IsActive is asked first. The stop
    // has its own Guard because it touches the same vehicle and can fail too.
    if (!Guard(step) && IsActive())
        Guard([this] { StopAbility(true); });
}

void Drive::ExitFromVehicle() {
    Safely([this] { BeginExit(); });
}

// For a local player this check also makes the choice: SelectSeat fills in the vehicle, side and
// seat that AbilityStarted then uses. A remote body skips the search, since EnterVehicle has
// selected its seat before the start, and m_IsDirectly skips everything because WaitAndSeat has
// already chosen.
bool Drive::CanStartAbility() {
    if (m_IsDirectly)
        return true;
    if (!Body().IsAbilityTypeActive<Moving>() || (m_OpenState && m_OpenState->IsPlaying()))
        return false;
    return Body().IsRemote() || SelectSeat(VehiclesPool::GetNearest(Object().Position(), MaxDistanceToVehicle),
                                           Game::Controls().OnFoot.SeatPassenger.IsPressed(), MaxDistanceToVehicle);
}

bool Drive::SelectSeat(BaseVehicle* vehicle, bool isPassenger, float maxDistance) {
    if (!vehicle)
        return false;
    // The vehicle and the side must be set before the search, because GetNearestSeat measures to
    // GetEnteringPosition, which reads both.
    m_SelectedVehicle = vehicle;
    m_UseSide = vehicle->GetRelativeSide(Object().Position());
    m_SelectedSeat = GetNearestSeat(Object().Position(), isPassenger, maxDistance);
    return bool(m_SelectedSeat);
}

// Shrinks maxDistance to the best distance so far, so a later seat must be strictly nearer to
// replace it. Null if no eligible seat lies within the limit.
VehicleSeat* Drive::GetNearestSeat(const Vector3& point, bool isPassenger, float maxDistance) const {
    VehicleSeat* nearest = nullptr;
    for (const auto& [index, seat] : m_SelectedVehicle->Seats) {
        // A passenger gets only a free seat other than the driver's. Otherwise the driver's seat
        // counts even when taken, and so does seat 1 if it has a side: standing nearer to that one
        // selects it.
        const bool isEligible = isPassenger ? !seat->IsDriver() && !m_SelectedVehicle->GetPlayerOnSeat(*seat)
                                            : seat->IsDriver() || (index == 1 && seat->Side() != Side::None);
        const float distance = Math::Distance(point, GetEnteringPosition(*seat));
        if (isEligible && distance < maxDistance) {
            nearest = seat.Get();
            maxDistance = distance;
        }
    }
    return nearest;
}

Vector3 Drive::SideDirection(Side side) const {
    return m_SelectedVehicle->Object().Right() * (side == Side::Left ? -1.f : 1.f);
}

Vector3 Drive::GetEnteringPosition(const VehicleSeat& seat) const {
    const float behindDoor = seat.Door ? 0.8f : 0;
    return seat.Object().Position() - m_SelectedVehicle->Object().Forward() * behindDoor +
           SideDirection(m_UseSide) * SideOffset(seat);
}

// Uses the same side offset as GetEnteringPosition. Without a door the two points differ by
// exactly the vehicle's forward vector, so a body standing at the one and looking at the other
// faces the way the vehicle does.
Vector3 Drive::GetTargetLookPosition(const VehicleSeat& seat) const {
    const Engine::SceneObject& part = seat.Door ? seat.Door->Object() : seat.Object();
    return part.Position() + m_SelectedVehicle->Object().Forward() + SideDirection(m_UseSide) * SideOffset(seat);
}

// The vehicle is given by its ID, so distance rules out no seat. An ability that is already active
// is left alone.
void Drive::EnterVehicle(uint16_t vehicleID, bool isPassenger) {
    if (!IsActive() && SelectSeat(VehiclesPool::Get(vehicleID), isPassenger, Math::Infinity))
        StartAbility();
}

void Drive::PutInVehicle(uint16_t vehicleID, uint8_t seat) {
    // A newer request replaces one that still waits for its vehicle, so the older can't seat the
    // player afterwards.
    m_Seating.Cancel();
    m_Seating = WaitAndSeat(vehicleID, seat);
}

Engine::Task<> Drive::WaitAndSeat(uint16_t vehicleID, uint8_t seatIndex) {
    const Engine::Ref<BaseVehicle> vehicle = co_await VehiclesPool::GetWait(vehicleID, true);
    // Time has passed in the wait: the vehicle may have gone or the body been switched off. The
    // seat is checked here too, because `at` below throws for an unknown index.
    if (!vehicle || vehicle->Object().IsBeingDestroyed() || !Body().IsActive() || !vehicle->Seats.contains(seatIndex))
        co_return;
    const Engine::Ref<VehicleSeat> seat = vehicle->Seats.at(seatIndex);
    if (Player* other = vehicle->GetPlayerOnSeat(*seat); other && other != Body().Player.Get())
        other->RemoveFromVehicle(true);
    // Already on the way to this very seat: the rest of the approach is cut short without a stop
    // and a new start.
    if (IsActive() && m_SelectedSeat == seat) {
        DirectPutInVehicle();
        co_return;
    }
    // Must come before the assignments, since AbilityStopped clears both the selected vehicle and
    // the seat.
    StopAbility();
    m_SelectedVehicle = vehicle;
    m_SelectedSeat = seat;
    // Set only around the start, so that CanStartAbility lets it through and AbilityStarted seats
    // the player at once. Later starts go through the usual checks.
    m_IsDirectly = true;
    StartAbility();
    m_IsDirectly = false;
}

void Drive::AbilityStarted() {
    constexpr float WalkingPace = 0.5f;
    m_DriveState = DriveState::Move;
    m_WantStopAbility = m_RequestToExitVehicle = false;
    ++m_SelectedVehicle->DriveReferences;
    // A seat with a side of its own overrides the side on which the player stands; one without
    // keeps the side already in m_UseSide.
    if (m_SelectedSeat->Side() != Side::None)
        m_UseSide = m_SelectedSeat->Side();

    if (m_IsDirectly) {
        Safely([this] { DirectPutInVehicle(); });
    } else if (IsIn(VehicleType::Airplane)) {
        Safely([this] { OnStartPositionReached(true); });
    } else {
        // The walk ends in a later frame, outside this call, so its callback needs a Safely of its
        // own.
        Body().GetAbility<MoveToPoint>()->SetTarget(
            GetEnteringPosition(*m_SelectedSeat), WalkingPace, false, 0,
            [this](bool success) { Safely([&] { OnStartPositionReached(success); }); }, &m_SelectedVehicle->Object());
    }
}

void Drive::Update() {
    // The vehicle can vanish during the ride, and everything below dereferences it.
    if (!HasVehicle())
        return Stop();
    Ability::Update();
    Safely([this] { UpdateState(); });
}

void Drive::UpdateState() {
    if (m_DriveState == GetIn) {
        UpdateGetIn();
    } else if (m_DriveState == GetOut) {
        // Latched with |=, so a brief push of the stick during the exit still counts after it is
        // released.
        m_WantStopAbility |= Body().MovementDirection.x != 0 || Body().MovementDirection.y != 0;
    } else if (m_DriveState == SitDriver || m_DriveState == SitPassenger) {
        if (m_DriveState == SitDriver) {
            UpdateSpeed();
            UpdateSteeringPose();
        }
        // A request made before the player sat down stays pending until one of the sitting states
        // is reached.
        if (m_RequestToExitVehicle)
            ExitFromVehicle();
    }
}

void Drive::AbilityStopped(bool) {
    Player* player = Body().Player.Get();
    if (!player || Object().IsBeingDestroyed())
        return;
    m_DriveState = Close;
    StopApproach();
    OnGetOutGrounded();
    if (Body().IsRemote())
        Body().UseRootMovePosition = Body().UseRootMoveRotation = false;
    if (m_SelectedVehicle) {
        --m_SelectedVehicle->DriveReferences;
        // Asked after OnGetOutGrounded and before the vehicle is cleared. A passenger who leaves a
        // driven vehicle must not release its driver's controls.
        if (!m_SelectedVehicle->Driver())
            LetGoOfControls(*m_SelectedVehicle);
    }
    m_SelectedVehicle = player->Vehicle = nullptr;
    m_SelectedSeat = nullptr;
    player->SetNetworkUpdateStatus(true);
}

Engine::SharedAnimationState Drive::PlayClip(Animation animation, float fadeSeconds) const {
    return Play(m_SelectedVehicle->AnimationGroup().GetAnimation(animation), fadeSeconds);
}

Engine::SharedAnimationState Drive::PlaySteps(Animation left, Animation right, float fadeSeconds,
                                              std::initializer_list<std::pair<float, Step>> steps) {
    auto state = PlayClip(m_UseSide == Side::Left ? left : right, fadeSeconds);
    for (const auto& timed : steps) {
        // The step is copied into the handler because the list ends with the call, while the
        // events fire later. By then the ability may have stopped or the vehicle gone, so both are
        // checked again.
        state->SetEvent(timed.first, [this, step = timed.second] {
            if (IsActive() && HasVehicle())
                Safely([this, step] { (this->*step)(); });
        });
    }
    return state;
}

Vector3 Drive::GetSeatPositionOffset() const {
    return FitOf(*m_SelectedVehicle).Offset;
}

Vector3 Drive::GetInCorrection() const {
    const SeatFit fit = FitOf(*m_SelectedVehicle);
    if (fit.AnimGroup == VehicleAnimationGroup::DefaultName && (IsIn(VehicleType::Boat) || IsIn(VehicleType::Airplane)))
        return {0, 0, 0.4f};
    // The table holds the values for the right side, and the left mirrors only x: "bikes" gives
    // (0.86, 0, 0.2) from the right and (-0.86, 0, 0.2) from the left.
    return fit.Correction * Vector3(m_UseSide == Side::Left ? -1 : 1, 1, 1);
}

// Takes the body out of the simulation before making it a child of the seat, so that physics
// doesn't pull it away from the moving vehicle. The player is listed without duplicates, so
// seating him again adds no second entry.
void Drive::AttachToSeat() const {
    Mover().Collider().SetEnabled(false);
    Mover().AsComponent().SetEnabled(false);
    Body().MovementDirection = {}; // only the mover's steps renew it
    Engine::Rigidbody& body = Body().Rigidbody();
    body.SetInterpolated(false);
    body.SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
    body.SetKinematic(true);
    Object().SetParent(&m_SelectedSeat->Object());
    F::AddIfNotPresent(m_SelectedVehicle->PlayersInside, Body().Player);
    if (Player* player = Body().Player.Get())
        player->HideWeapon(true);
}

void Drive::DetachFromSeat() const {
    Object().SetParent(&PlayersPool::PlayersTransform());
    Mover().Collider().SetEnabled(true);
    Mover().AsComponent().SetEnabled(true);
    if (Player* player = Body().Player.Get())
        player->HideWeapon(false);
    // The body is put back on foot even if the vehicle has gone; only the vehicle's own records
    // below need it.
    if (!m_SelectedVehicle)
        return;
    std::erase(m_SelectedVehicle->PlayersInside, Body().Player);
    if (m_SelectedVehicle->Driver() == Body().Player.Get()) {
        m_SelectedVehicle->SetDriver(nullptr);
        m_SelectedVehicle->SetUseInput(false);
    }
}

void Drive::UpdateSpeed() {
    constexpr float Interval = 0.1f, ToKilometresAnHour = 3.6f;
    if (!Body().IsLocal())
        return;
    // The frame that uses up the delay still returns, and the next one sends. A speed of 10 is
    // shown as 36.000.
    if (m_UpdateSpeedDelay > 0) {
        m_UpdateSpeedDelay -= Engine::Time::DeltaTime();
        return;
    }
    WebViewSystem::ExecuteJavaScript(
        fmt::format("interface('Hud').setSpeed({:.3f})", m_SelectedVehicle->Speed() * ToKilometresAnHour));
    m_UpdateSpeedDelay = Interval;
}

// Signed, positive to the right: a steer angle of 15 with a lock of 30 gives 0.5. A vehicle with
// no lock gives 0 instead of dividing by it.
float Drive::SteerFraction() const {
    // A two-wheeler steers by leaning, but for the group whose rider sits too far back to show it.
    constexpr std::string_view Upright = "bikev";
    if (const auto* bike = dynamic_cast<const Bike*>(m_SelectedVehicle.Get());
        bike && m_SelectedVehicle->ModelInfo().AnimGroup != Upright)
        return bike->LeanAngle() / Bike::MaxLeanAngle;
    const float lock = m_SelectedVehicle->MaxSteerAngle();
    return lock > 0 ? m_SelectedVehicle->SteerAngle() / lock : 0;
}

void Drive::UpdateSteeringPose() const {
    // A bicycle's rider is only seen to turn well into the lean, so that he pedals through gentle bends.
    constexpr float BikeThreshold = 0.5f, Threshold = 0.01f;
    if (IsIn(VehicleType::Helicopter))
        return;
    const float steering = SteerFraction();
    // The clip is used as a scale of poses: it stands still at the time that equals the steering.
    // At -0.4 a car's driver holds DriveLeft at 0.4, while a Bike's rider, below 0.5, keeps the
    // sitting clip. The clamp holds the last pose if the fraction exceeds 1.
    if (std::abs(steering) > (IsIn(VehicleType::Bike) ? BikeThreshold : Threshold)) {
        const auto pose = PlayClip(steering > 0 ? Animation::DriveRight : Animation::DriveLeft);
        pose->SetSpeed(0);
        pose->SetNormalizedTime(std::min(std::abs(steering), 1.f));
        return;
    }
    const auto pose = PlayClip(Animation::SitDriver);
    // The pedals set the clip's time in each update, so its own speed must be 0 or the legs would
    // drift from them.
    if (const auto* bicycle = dynamic_cast<const Bicycle*>(m_SelectedVehicle.Get())) {
        pose->SetSpeed(0);
        pose->SetNormalizedTime(bicycle->GetPedalsAnimationTime());
    }
}

} // namespace Drovik::Players
