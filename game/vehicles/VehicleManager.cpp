/*
 * Packets and page messages about a vehicle's looks, switches and handling become calls on that
 * vehicle, though they may arrive before it is created. Two ways bridge that gap: switches and
 * plates are kept in maps until the pool calls ApplySpawnInfo, whereas paint, parts, tints and
 * handling are set by coroutines that wait on VehiclesPool::GetWait. The packet handlers read
 * their fields in order and pass on plain values, so no coroutine holds the packet. The four
 * shared sounds are loaded here too, and Sounds hands them out afterwards.
 */
#include "game/vehicles/VehicleManager.h"

#include "engine/scene/SceneLocal.h"
#include "game/net/native/RakNetClient.h"
#include "game/net/rpc/RPCs.h"
#include "game/presentation/AudioManager.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/parts/VehicleLights.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Vehicles::VehicleManager {
namespace {

using Engine::Task;
using Network::PacketData;

Engine::SceneLocal<CommonSounds> s_Sounds;
// An entry stays until ApplySpawnInfo takes it out or DropSpawnInfo erases it. A newer one for the
// same id replaces it.
Engine::SceneLocal<std::map<int, SpawnInfo>> s_SpawnInfo;
Engine::SceneLocal<std::map<int, LicensePlateData>> s_LicensePlates; ///< of vehicles not yet created

void ApplyLicensePlate(const LicensePlateData& plate, BaseVehicle& vehicle) {
    if (auto* licensePlate = vehicle.Object().Get<Parts::LicensePlate>())
        licensePlate->Set(plate);
}

// Each cast asks what the vehicle can do, so a switch that its kind lacks is passed over. The door
// lock is set on all kinds.
void Apply(const SpawnInfo& switches, BaseVehicle& vehicle) {
    constexpr float LidSpeed = 50;
    vehicle.IsDoorsLocked = switches.Doors;
    if (auto* car = dynamic_cast<Automobile*>(&vehicle)) {
        car->SetBonnetOpened(switches.Bonnet, LidSpeed);
        car->SetBootOpened(switches.Boot, LidSpeed);
    }
    if (auto* engine = dynamic_cast<IEngine*>(&vehicle))
        engine->SetEngineState(switches.Engine);
    if (auto* wheeled = dynamic_cast<WheeledVehicle*>(&vehicle))
        wheeled->Lights().SetEnabled(switches.Lights);
}

/// The paint of the car that a page message names, or null if that is no car.
Task<Engine::Ref<VehiclePaint>> PaintOf(Json message) {
    // With false it waits even for an id that isn't registered yet. If the wait runs out, GetWait
    // throws and the calling handler ends there too, before it touches any paint.
    const auto vehicle = co_await VehiclesPool::GetWait(Read<int>(message, "id"), false);
    co_return dynamic_cast<Automobile*>(vehicle.Get()) ? &vehicle->Paint() : nullptr;
}

Task<> SetPaintJob(Json message) {
    const auto section = Read<std::string>(message, "section"), name = Read<std::string>(message, "name");
    if (const auto paint = co_await PaintOf(message))
        paint->SetPaintJob(section, name);
}

Task<> ResetPaintJob(Json message) {
    if (const auto paint = co_await PaintOf(message))
        paint->RemovePaintJob();
}

// The reads follow the order of the fields in the packet, and each field's type sets how many
// bytes are taken, so neither may change on its own. The comma fold in `read` goes from left to
// right, which keeps that order.
CommonVehicleHandling ReadHandling(PacketData& data) {
    CommonVehicleHandling h;
    const auto read = [&](auto&... fields) { (data.Read(fields), ...); };
    // These three have another type in the packet than in the record, so they are read into locals
    // and converted at the end.
    uint8_t driveType = 0, gears = 0;
    uint32_t flags = 0;

    read(h.Mass, h.TurnMass, h.DragMultiplier);
    h.CenterOfMass = data.ReadVector3();
    read(h.PercentSubmerged, h.TractionMultiplier, driveType, h.EngineType, gears);
    // These bits are not used, but they must be stepped over for the next fields to line up.
    data.IgnoreBits(32);
    read(h.EngineAcceleration, h.EngineInertia, h.MaxSpeedForward, h.BrakeDeceleration, h.BrakeBias, h.SteeringLock,
         h.TractionLoss, h.TractionBias, h.SuspensionForceLevel, h.SuspensionDampingLevel, h.SuspensionHighSpdComDamp,
         h.SuspensionUpperLimit, h.SuspensionLowerLimit, h.SuspensionBiasBetweenFrontAndRear,
         h.SuspensionAntiDiveMultiplier, h.CollisionDamageMultiplier, h.ModelFlags, flags, h.SeatOffsetDistance,
         h.MonetaryValue, h.FrontLights, h.RearLights);
    if (!data.Read(h.AnimGroup))
        throw Error("A handling record was cut short");

    h.DriveType = Handlings::GetDriveType(static_cast<char>(driveType));
    h.NumberOfGears = gears;
    h.HandlingFlags = HandlingFlags{flags};
    return h;
}

// The packet has no MaxGearVelocity, so the value of the present handling is carried over before
// the whole record is replaced. An id that isn't registered is ignored at once, while one whose
// model is loading is waited for. The handling is taken by value, since the coroutine needs it
// after the wait.
Task<> ReplaceHandling(int id, CommonVehicleHandling handling) {
    if (const auto vehicle = co_await VehiclesPool::GetWait(id, true)) {
        handling.MaxGearVelocity = vehicle->Handling().MaxGearVelocity;
        vehicle->SetHandling(handling);
    }
}

void SetVehicleLicensePlate(PacketData& data) {
    // Read in a statement of its own: the order in which a call's arguments are evaluated isn't
    // fixed, and the id comes first in the packet.
    const int id = data.ReadInt32();
    SetLicensePlate(id, LicensePlateData::Read(data));
}

void SetVehicleHandling(PacketData& data) {
    const int id = data.ReadInt32();
    data.IgnoreBits(32);
    ReplaceHandling(id, ReadHandling(data));
}

void SetVehicleComponent(PacketData& data) {
    const int id = data.ReadInt32(), model = data.ReadInt32();
    // 1 removes the part; any other value adds it.
    SetComponent(id, model, data.ReadInt32() == 1);
}

WindowType ReadWindow(PacketData& data) {
    return static_cast<WindowType>(data.ReadInt32());
}

// Four bytes in the order red, green, blue, alpha, each scaled from 0..255 to 0..1, so 51 becomes
// 0.2. Dividing by a float keeps the fraction.
Color ReadWindowColor(PacketData& data) {
    Color color;
    for (int channel = 0; channel < 4; ++channel)
        color[channel] = data.ReadByte() / 255.f;
    return color;
}

void SetVehicleWindowColor(PacketData& data) {
    const int id = data.ReadInt32();
    const WindowType window = ReadWindow(data);
    SetWindowColor(id, window, ReadWindowColor(data));
}

void ResetVehicleWindowColor(PacketData& data) {
    const int id = data.ReadInt32();
    ResetWindowColor(id, ReadWindow(data));
}

/// The looks of a vehicle that a client has just been shown: its window tints, its plate and its tuning parts. All of
/// it is read before any of it is applied, so that a short message changes nothing.
void InitVehicle(PacketData& data) {
    constexpr int WindowCount = 3;
    // The layout is the id, 16 unused bits, a flag byte for each window with four colour bytes
    // after it if it isn't 0, a flag byte for the plate with the plate after it, then a count byte
    // and that many 32-bit parts. With no tint, plate or part that is 4 + 2 + 3 + 1 + 1 = 11
    // bytes.
    const int id = data.ReadInt32();
    data.IgnoreBits(16);
    std::array<std::optional<Color>, WindowCount> windows;
    for (std::optional<Color>& window : windows) {
        if (data.ReadByte() != 0)
            window = ReadWindowColor(data);
    }
    std::optional<LicensePlateData> plate;
    if (data.ReadByte() != 0)
        plate = LicensePlateData::Read(data);
    // The count is one byte, so there are at most 255 parts.
    std::vector<int32_t> parts(data.ReadByte());
    for (int32_t& part : parts)
        part = data.ReadInt32();

    // The index in the message is also the WindowType value. A window without a tint is left as it
    // is, not reset.
    for (int window = 0; window < WindowCount; ++window) {
        if (windows[window])
            SetWindowColor(id, static_cast<WindowType>(window), *windows[window]);
    }
    if (plate)
        SetLicensePlate(id, *plate);
    for (const int32_t part : parts)
        SetComponent(id, part, false);
}

} // namespace

void Initialize() {
    WebViewSystem::AddMessageEvent("setVehiclePaintJob", SetPaintJob);
    WebViewSystem::AddMessageEvent("resetVehiclePaintJob", ResetPaintJob);
    // The handlers are added only when the registration event is raised, whereas the page's
    // messages above are registered at once.
    Network::RPCs::OnRegistration().Subscribe([] {
        using enum Network::RPC_CustomType;
        // `using enum` brings in enumerators with the same names as the handlers, so the handlers
        // have to be qualified. The first pair spells out the type that the others take.
        for (const auto& [id, handler] : {std::pair{SetVehicleHandling, &VehicleManager::SetVehicleHandling},
                                          {SetVehicleComponent, &VehicleManager::SetVehicleComponent},
                                          {SetVehicleWindowColor, &VehicleManager::SetVehicleWindowColor},
                                          {ResetVehicleWindowColor, &VehicleManager::ResetVehicleWindowColor},
                                          {SetVehicleLicensePlate, &VehicleManager::SetVehicleLicensePlate},
                                          {InitVehicle, &VehicleManager::InitVehicle}})
            Network::RakNetClient::OnCustomRPC(id).Add(handler);
    });
}

Task<> LoadSounds() {
    const auto load = [](std::string_view name) {
        return Engine::Asset<Engine::AudioClip>::Load(fmt::format("Assets/Sounds/Vehicle/Common/{}", name));
    };
    *s_Sounds = {load("DoorOpen.wav"), load("DoorClose.wav"), load("TrailerAttach.mp3"), load("TrailerDetach.mp3")};
    for (const auto* clip :
         {&s_Sounds->DoorOpen, &s_Sounds->DoorClose, &s_Sounds->TrailerAttach, &s_Sounds->TrailerDetach})
        co_await *clip;
}

// The clips are there once LoadSounds has finished; until then these are handles without a loaded
// sound.
const CommonSounds& Sounds() {
    return *s_Sounds;
}

// Only prepares the source: the caller gives it a clip and plays it.
Engine::AudioSource& CreateAudioSource(Engine::SceneObject& object, float minDistance, float maxDistance) {
    Engine::AudioSource& source = AudioManager::CreateAudioSource(object, minDistance, maxDistance);
    source.Loop = true;
    source.Volume = 0;
    return source;
}

// Get is also null while the model loads, so switches for a registered vehicle are kept as well.
// If several arrive in that time, the last one counts.
void SetSpawnInfo(int id, const SpawnInfo& switches) {
    if (BaseVehicle* vehicle = VehiclesPool::Get(id))
        Apply(switches, *vehicle);
    else
        (*s_SpawnInfo)[id] = switches;
}

// Called by the pool once the vehicle has been set up. Extracting takes the entries out of the
// maps, so they are applied once and don't pile up.
void ApplySpawnInfo(BaseVehicle& vehicle) {
    if (const auto plate = s_LicensePlates->extract(vehicle.ID))
        ApplyLicensePlate(plate.mapped(), vehicle);
    if (const auto parked = s_SpawnInfo->extract(vehicle.ID))
        Apply(parked.mapped(), vehicle);
}

// Called when a vehicle is removed, so that a later one with the same id doesn't inherit what was
// meant for this one.
void DropSpawnInfo(int id) {
    s_SpawnInfo->erase(id);
    s_LicensePlates->erase(id);
}

void SetLicensePlate(int id, const LicensePlateData& plate) {
    if (BaseVehicle* vehicle = VehiclesPool::Get(id))
        ApplyLicensePlate(plate, *vehicle);
    else
        (*s_LicensePlates)[id] = plate;
}

// The arguments are plain values because the coroutine can outlive the packet handler that called
// it, which doesn't wait for it.
Task<> SetComponent(int id, int model, bool remove) {
    if (const auto vehicle = co_await VehiclesPool::GetWait(id, false))
        remove ? vehicle->Mods().RemoveComponent(model) : vehicle->Mods().AddComponent(model);
}

Task<> SetWindowColor(int id, WindowType window, Color color) {
    if (const auto vehicle = co_await VehiclesPool::GetWait(id, false))
        vehicle->Windows().SetColor(window, color);
}

Task<> ResetWindowColor(int id, WindowType window) {
    if (const auto vehicle = co_await VehiclesPool::GetWait(id, false))
        vehicle->Windows().SetDefaultColor(window);
}

} // namespace Drovik::Vehicles::VehicleManager
