/*
 * Lets a developer tune the engine sound of the current vehicle's model from the chat and keep the
 * result. The commands find the local player's vehicle, then its model's shared definition, and
 * change that definition in memory. Only SaveEngineConfig writes to disk, so the other commands'
 * changes reach the file when it is called.
 */
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "game/core/Config.h"
#include "game/core/Settings.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/BaseVehicle.h"
#include "game/vehicles/sound/EngineSound.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Vehicles {
namespace {

constexpr float DefaultAggressive = 0.6f; ///< what the editable file leaves out
constexpr float DefaultPitch = 1;

BaseVehicle* LocalVehicle() {
    return Players::PlayersPool::LocalPlayer().Vehicle.Get();
}

/// The definition that every vehicle of the local one's model shares.
VehicleDefinition* LocalModel() {
    const BaseVehicle* vehicle = LocalVehicle();
    return vehicle ? DefinitionDatabase::Get<VehicleDefinition>(vehicle->ModelInfo().ID) : nullptr;
}

// The first word is the command itself: "/engine_pitch 1.2" gives 1.2, and "/engine_pitch" alone
// gives nothing.
std::optional<float> Argument(std::span<const std::string_view> words) {
    return words.size() > 1 ? ParseNumber<float>(words[1]) : std::nullopt;
}

// The member pointer picks the number to write, so both commands share the same checks. Nothing
// needs reloading afterwards, because EngineSound reads these two values anew on its main thread
// updates.
void SetNumber(std::span<const std::string_view> words, float Definitions::EngineSoundConfig::* field) {
    VehicleDefinition* model = LocalModel();
    const std::optional<float> value = Argument(words);
    if (model && value)
        model->EngineSound.*field = *value;
}

} // namespace

void EngineSound::Initialize() {
    if (!Settings::Current().UseDevelopmentMode)
        return;
    WebViewSystem::RegisterChatCommandEvent({"/engine_sound"}, &EngineSound::ChangeEngineSound);
    WebViewSystem::RegisterChatCommandEvent({"/engine_aggressive"}, &EngineSound::ChangeEngineAggressive);
    WebViewSystem::RegisterChatCommandEvent({"/engine_pitch"}, &EngineSound::ChangeEnginePitch);
    WebViewSystem::RegisterChatCommandEvent({"/engine_save"}, &EngineSound::SaveEngineConfig);
}

void EngineSound::ChangeEngineSound(std::span<const std::string_view> words) {
    VehicleDefinition* model = LocalModel();
    if (!model || words.size() < 2 || words[1].empty())
        return;
    model->EngineSound.Group = std::string(words[1]);
    // LocalModel found a definition, so there is a local vehicle to dereference. Only this vehicle
    // reloads here; others of the model pick up the new name at their next LoadSoundGroup.
    if (EngineSound* sound = LocalVehicle()->Object().Get<EngineSound>())
        sound->LoadSoundGroup();
}

void EngineSound::ChangeEngineAggressive(std::span<const std::string_view> words) {
    SetNumber(words, &Definitions::EngineSoundConfig::Aggressive);
}

void EngineSound::ChangeEnginePitch(std::span<const std::string_view> words) {
    SetNumber(words, &Definitions::EngineSoundConfig::Pitch);
}

void EngineSound::SaveEngineConfig(std::span<const std::string_view>) {
    const VehicleDefinition* model = LocalModel();
    const Path file = Config::ResourcesPath() / "Editable" / "Vehicles.json";
    if (!model || !std::filesystem::exists(file))
        return;
    Json vehicles = ParseJson(Files::Read(file));
    // Each level is checked before it is indexed, so a file without this car is left as it is and
    // no entry is made for it.
    Json* cars = vehicles.is_object() && vehicles.contains("cars") ? &vehicles["cars"] : nullptr;
    const std::string id = std::to_string(model->ID);
    if (!cars || !cars->is_object() || !cars->contains(id) || !(*cars)[id].is_object()) {
        Log::Warning("{} has no car {} to save the engine sound of", file.string(), id);
        return;
    }
    const Definitions::EngineSoundConfig& sound = model->EngineSound;
    // Replaces the car's whole "engineSounds" entry. A number at its default is left out:
    // aggressive 0.8 with pitch 1 writes the group and "aggressive" only, and a "pitch" saved
    // earlier disappears.
    Json entry = Json::object({{"group", sound.Group.value_or("")}});
    if (!Math::Approximately(sound.Aggressive, DefaultAggressive))
        entry["aggressive"] = sound.Aggressive;
    if (!Math::Approximately(sound.Pitch, DefaultPitch))
        entry["pitch"] = sound.Pitch;
    (*cars)[id]["engineSounds"] = std::move(entry);
    Files::WriteAtomically(file, vehicles.dump(4)); // never left half written
}

} // namespace Drovik::Vehicles
