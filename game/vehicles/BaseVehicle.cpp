/*
 * Carries what vehicles have in common: their place in the entity list, passengers and driver,
 * handling, freezing, ground search, sounds and level of detail. A vehicle is listed while it is
 * enabled, and `Remove` empties it before its object is destroyed. Changes of driver and handling
 * are stored first and then announced through a hook. The level of detail takes two steps:
 * `UpdateJob` works it out and sets a flag, and `UpdateMainThread` turns the flag into an event.
 */
#include "game/vehicles/BaseVehicle.h"

#include "engine/async/Waits.h"
#include "engine/base/Log.h"
#include "game/physics/ReliableRigidbodyCollision.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/VehicleInput.h"
#include "game/world/EntitiesDatabase.h"

namespace Drovik::Vehicles {
namespace {

/// One that is about to go doesn't count.
template <class T>
void SetPresent(Engine::SceneObject& object, bool present) {
    bool found = false;
    for (T* component : object.GetAllInChildren<T>()) {
        // A component that is being destroyed is still found, so switching off and on again in
        // quick succession has to add a new one.
        found |= !component->IsBeingDestroyed();
        if (!present) {
            // Disabled at once, so that it does no more work while it waits to be destroyed.
            component->SetEnabled(false);
            component->Destroy();
        }
    }
    if (present && !found)
        object.Add<T>();
}

} // namespace

void BaseVehicle::OnCreate() {
    // Kept for `ToggleFreeze` and `FindGround`, which use it without a check, so the object needs
    // its body by now.
    m_Rigidbody = Object().Get<Engine::Rigidbody>();
}

void BaseVehicle::OnEnable() {
    EntitiesDatabase::Get().Vehicles.push_back(this);
}

void BaseVehicle::OnDisable() {
    std::erase(EntitiesDatabase::Get().Vehicles, this);
}

void BaseVehicle::Remove() {
    // Goes through a copy, so that the list may change while players are taken out.
    for (const auto& player : std::vector(PlayersInside)) {
        if (player)
            player->RemoveFromVehicle(true);
    }
    // Whoever is still listed after that is dropped, with a warning, and the list ends up empty
    // either way.
    if (!std::exchange(PlayersInside, {}).empty())
        Log::Warning("Detected an attempt to remove a player from the transport twice");
    if (m_Mods)
        m_Mods->Release();
    m_Windows.Remove();
    Object().Destroy();
}

VehicleMods& BaseVehicle::Mods() {
    if (!m_Mods)
        throw Error("The vehicle {} has no tuning parts before its set-up", ID);
    return *m_Mods;
}

bool BaseVehicle::SetHandling(const CommonVehicleHandling& handling) {
    // Refused handling leaves the old one in force and the hook uncalled.
    if (!AcceptsHandling(handling))
        return false;
    m_Handling = handling;
    OnHandlingsUpdate();
    return true;
}

VehiclePartSide BaseVehicle::GetRelativeSide(const Vector3& point) const {
    // By the heading alone, so that a vehicle on its side still has a left and a right.
    const Vector3 right = Math::Euler(0, Math::EulerAngles(Object().Rotation()).y, 0) * Math::Right;
    // A point exactly in the middle counts as right.
    return Math::Dot(point - Object().Position(), right) < 0 ? VehiclePartSide::Left : VehiclePartSide::Right;
}

bool BaseVehicle::Owns(const Engine::Collider& collider) const {
    const auto isOfDoor = [&](const auto& door) {
        return std::ranges::count(door.second->Colliders(), &collider, &Engine::Ref<Engine::Collider>::Get) > 0;
    };
    // Doors are asked separately, so that their colliders count even when they aren't below the
    // vehicle's object.
    return collider.Object().IsBelow(Object()) || std::ranges::any_of(Doors, isOfDoor);
}

Players::Player* BaseVehicle::GetPlayerOnSeat(const VehicleSeat& seat) const {
    // Entries may be empty references, hence the check before the seat is read.
    const auto sitsThere = [&](const auto& player) { return player && player->DriveSeat() == seat.Index(); };
    const auto found = std::ranges::find_if(PlayersInside, sitsThere);
    return found != PlayersInside.end() ? found->Get() : nullptr;
}

bool BaseVehicle::IsDrivenByLocalPlayer() const {
    return Driver() == &Players::PlayersPool::LocalPlayer();
}

void BaseVehicle::SetDriver(Engine::Ref<Players::Player> driver) {
    m_Driver = driver;
    m_IsNetworkUpdatedRemote = false;
    // Comes last, so that the hook sees the new driver and the cleared flag.
    OnDriverChanged();
}

void BaseVehicle::SetUseInput(bool status) {
    SetPresent<ReliableRigidbodyCollision>(Object(), status);
    SetPresent<VehicleInput>(Object(), status);
}

void BaseVehicle::ToggleFreeze(std::string_view type, bool status, bool accumulated) {
    Entity::ToggleFreeze(type, status, accumulated);
    // Follows the combined state and not `status`, as lifting one type of freeze need not lift the
    // others.
    m_Rigidbody->SetKinematic(IsFreezed());
}

std::optional<float> BaseVehicle::IsNeedLoadCollision(const Vector3&) const {
    constexpr float WatchedFrom = 300;
    const bool carriesUs =
        std::ranges::count(PlayersInside, &Players::PlayersPool::LocalPlayer(), &Engine::Ref<Players::Player>::Get) > 0;
    // Looks at everyone inside, so a passenger gets 0 just as the driver does.
    return carriesUs ? 0 : WatchedFrom;
}

bool BaseVehicle::FindGround(Vector3& position) const {
    const Vector3 halfSize = Bounds.Extents();
    const Engine::QueryFilter others{
        .Triggers = Engine::Triggers::Ignore,
        .Skip = [this](const Engine::Collider& collider) { return collider.Object().IsBelow(Object()); }};
    // The box starts half a height above `position` and is cast down by that same half height, so
    // the search ends with its centre at `position`.
    const Engine::Box raised{position + Math::Up * halfSize.y, halfSize, m_Rigidbody->Rotation()};
    const auto hit = Engine::Physics::Cast(raised, -Math::Up, halfSize.y, others);
    if (hit)
        position.y += halfSize.y - hit->Distance;
    return hit.has_value();
}

Engine::AudioSource& BaseVehicle::CreateAudioSource(Engine::SceneObject& object, float maxDistance,
                                                    const Engine::Asset<Engine::AudioClip>& clip) {
    auto& source = object.Add<Engine::AudioSource>();
    source.Rolloff = Curve({{0, 1, -25.94f, -25.94f},
                            {0.06f, 0.3f, -2.46f, -2.46f},
                            {0.18f, 0.14f, -0.39f, -0.39f},
                            {1, 0, -0.05f, -0.05f}});
    source.MaxDistance = maxDistance;
    // Starts as a silent loop that is already playing, so the caller just has to raise the volume.
    source.Volume = 0;
    source.Loop = true;
    source.SetClip(clip.Share());
    source.Play();
    return source;
}

Engine::Task<> BaseVehicle::PlaySound(Engine::Ref<Engine::SceneObject> object, float maxDistance,
                                      Engine::Asset<Engine::AudioClip> clip) {
    // Held as a reference that can be tested, because the source may be destroyed with its object
    // during the wait below.
    const Engine::Ref<Engine::AudioSource> source = CreateAudioSource(*object, maxDistance, clip);
    source->Loop = false;
    source->Volume = 1;
    co_await Engine::WaitUntil([&] { return !source || !source->IsPlaying(); });
    if (source)
        source->Destroy();
}

void BaseVehicle::UpdateJob(float, const Vector3& cameraPosition) {
    constexpr std::array DetailDistances{25.f, 50.f, 100.f};
    const float distance = Math::Distance(m_TransformCache.Position, cameraPosition);
    // The index of the first distance that isn't below the measured one: 25 gives 0, 30 gives 1,
    // and anything over 100 gives 3.
    const auto level = static_cast<int>(std::ranges::lower_bound(DetailDistances, distance) - DetailDistances.begin());
    // Adds to the flag instead of overwriting it, so that a change stays noted until the main
    // thread has picked it up.
    m_IsDetailLevelChanged |= std::exchange(m_DetailLevel, level) != level;
}

void BaseVehicle::UpdateMainThread() {
    // Clears the flag as it reads it, so several changes since the last call raise the event once.
    if (std::exchange(m_IsDetailLevelChanged, false))
        OnDetailLevelChanged.Raise();
}

} // namespace Drovik::Vehicles
