#pragma once

#include "game/players/abilities/Ability.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Players {

enum class DriveState { Move, Open, Locked, GetIn, SitDriver, SitPassenger, SitClose, GetOut, Close };

/// Takes a player into a vehicle and out again: to the door, through it, onto the seat, and back.
class Drive final : public Ability {
public:
    static constexpr float MaxDistanceToVehicle = 10;

    Drive() : Ability({.Start = AbilityStartType::ButtonDown}) {}

    Players::DriveState DriveState() const { return m_DriveState; }
    /// Null while it doesn't run.
    Vehicles::VehicleSeat* SelectedSeat() const { return m_SelectedSeat.Get(); }

    /// Walks a remote player in.
    void EnterVehicle(uint16_t vehicleID, bool isPassenger);
    /// Seats the player without ado, as soon as the vehicle has loaded. It replaces an order that is still waiting.
    void PutInVehicle(uint16_t vehicleID, uint8_t seat);
    bool IsWaitingForVehicle() const { return m_Seating.IsRunning(); }
    /// Gets out once it sits.
    void RequestToExitVehicle() { m_RequestToExitVehicle = true; }
    /// Does nothing unless it sits.
    void ExitFromVehicle();

private:
    using Animation = Vehicles::Animation;
    using Side = Vehicles::VehiclePartSide;
    using VehicleSeat = Vehicles::VehicleSeat;
    using Step = void (Drive::*)();

    void Start() override;
    void Update() override;
    bool CanStartAbility() override;
    void AbilityStarted() override;
    void AbilityStopped(bool force) override;
    InputActions StartInputRegistration() const override;

    /// False from the moment that the vehicle is removed.
    bool HasVehicle() const { return m_SelectedVehicle && !m_SelectedVehicle->Object().IsBeingDestroyed(); }
    bool IsIn(VehicleType type) const { return m_SelectedVehicle->Type() == type; }
    Engine::SharedAnimationState PlayClip(Animation animation, float fadeSeconds = FadeTime) const;
    /// Plays one of the two by the side in use, and takes each step at its share of the clip.
    Engine::SharedAnimationState PlaySteps(Animation left, Animation right, float fadeSeconds,
                                           std::initializer_list<std::pair<float, Step>> steps);
    void Stop() { StopAbility(); }
    /// Runs a step; one that throws ends the ability.
    void Safely(const std::function<void()>& step);
    void UpdateState();
    void BeginExit();

    // Choosing
    bool SelectSeat(Vehicles::BaseVehicle* vehicle, bool isPassenger, float maxDistance);
    VehicleSeat* GetNearestSeat(const Vector3& point, bool isPassenger, float maxDistance) const;
    Vector3 GetEnteringPosition(const VehicleSeat& seat) const;
    Vector3 GetTargetLookPosition(const VehicleSeat& seat) const;
    Vector3 SideDirection(Side side) const;
    Engine::Task<> WaitAndSeat(uint16_t vehicleID, uint8_t seatIndex);

    // Getting in
    void OnStartPositionReached(bool success);
    void OnAlignFinish();
    void OnVehicleDoorOpenStart();
    void OnVehicleDoorOpenFinish();
    void OnVehicleDoorCloseStart();
    void GetInStart();
    void UpdateGetIn();
    void OnGetInFinish();
    void OnVehicleSit();
    void DirectPutInVehicle();
    void SetVehicle() const;
    void StopApproach();
    void PassThroughDoor();
    void RestoreDoor();

    // Seated
    Vector3 GetSeatPositionOffset() const;
    Vector3 GetInCorrection() const;
    void AttachToSeat() const;
    void DetachFromSeat() const;
    void UpdateSpeed();
    /// Of the full lock, or of the full lean for a two-wheeler; positive to the right.
    float SteerFraction() const;
    void UpdateSteeringPose() const;

    // Getting out
    std::optional<std::pair<VehicleSeat*, Side>> TryGetExitSeatAndSide() const;
    bool HasExitObstacle(const VehicleSeat& seat, Side side) const;
    void OnGetOutGrounded();
    void OnGetOutFinish();

    struct DoorCollider {
        Engine::Ref<Engine::Collider> Collider;
        int Layer; ///< its own
    };

    Engine::Ref<Vehicles::BaseVehicle> m_SelectedVehicle;
    Engine::Ref<VehicleSeat> m_SelectedSeat;
    Players::DriveState m_DriveState = Players::DriveState::Move;
    Side m_UseSide = Side::Left;
    bool m_IsDirectly = false; ///< the start that is being asked for skips the walk
    bool m_WantStopAbility = false;
    bool m_RequestToExitVehicle = false;
    Engine::SharedAnimationState m_OpenState, m_GetInState;
    Vector3 m_GetInPositionOffset; ///< still to be made up, in the seat's space
    float m_UpdateSpeedDelay = 0;
    std::vector<DoorCollider> m_PassedColliders; ///< of the door that is being opened
    Engine::Task<> m_Seating;
};

} // namespace Drovik::Players
