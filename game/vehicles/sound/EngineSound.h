#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"
#include "game/data/configs/EngineSoundGroup.h"

#include <map>
#include <span>

namespace Drovik::Vehicles {

class WheeledVehicle;

/// A wheeled vehicle's engine: looping layers whose volumes and pitches follow the engine's load and the gas pedal.
/// Its vehicle enables it while the engine runs near the camera, and calls its two stages each frame.
class EngineSound final : public Engine::Component {
public:
    static constexpr std::string_view MixerAddress = "Assets/Audio/VehicleEngine.mixer";
    static constexpr std::string_view RemoteMixerAddress = "Assets/Audio/VehicleEngineRemote.mixer";
    static constexpr std::string_view GroupsFolder = "Assets/Configs/Vehicle Engine Sounds/Groups/";
    static constexpr std::string_view GroupFileEnding = ".asset";

    /// After the loading steps: the development commands, in development mode.
    static void Initialize();

    // The development commands, on the model of the local player's vehicle and so on every vehicle of it. Each gets
    // the chat line's words; a missing or unreadable argument leaves everything as it was.
    static void ChangeEngineSound(std::span<const std::string_view> words);
    static void ChangeEngineAggressive(std::span<const std::string_view> words);
    static void ChangeEnginePitch(std::span<const std::string_view> words);
    /// Writes the model's engine sound into the editable vehicles file, if there is one.
    static void SaveEngineConfig(std::span<const std::string_view> words);

    /// May run on a worker, in the vehicle's job: reads only its own vehicle.
    void OnUpdateJob(float deltaTime);
    /// Main thread: the layers' sources.
    void OnUpdateMainThread();
    /// (Re)loads the group that the vehicle's definition names.
    Engine::Task<> LoadSoundGroup();

    float ThrottleLoad() const { return m_ThrottleLoad; }
    float EngineLoad() const { return m_EngineLoad; }
    float ThrottleVolumeMultiplier() const { return m_ThrottleVolumeMultiplier; }
    /// Null while the layer is silent.
    Engine::AudioSource* Layer(EngineSoundType type) const;

private:
    void Start() override;
    void OnEnable() override { m_IsActive = true; }
    void OnDisable() override;
    void OnDestroy() override;

    bool IsReady() const { return m_IsActive && m_SoundGroup && m_SoundGroup->DeactiveLoadVolumeCurve; }
    bool IsLocalVehicle() const;
    std::shared_ptr<Engine::AudioMixerGroup> MixerGroup() const;
    float LayerVolume(EngineSoundType type) const;
    void UpdateSound(const std::shared_ptr<Engine::AudioMixerGroup>& mixer, const Configs::EngineSoundConfig& config,
                     float globalVolume);
    void SoundMixing() const;
    void Silence();

    bool m_IsActive = false;
    Engine::Ref<Engine::SceneObject> m_SoundHolder; ///< "Engine Sounds"
    Engine::Ref<WheeledVehicle> m_Vehicle;
    std::shared_ptr<const EngineSoundGroup> m_SoundGroup;
    Engine::Asset<Engine::AudioMixerGroup> m_AudioMixerHandle, m_RemoteAudioMixerHandle;
    Engine::Asset<EngineSoundGroup> m_SoundGroupHandle;
    std::map<std::string, Engine::Asset<Engine::AudioClip>> m_Clips; ///< of the group's layers, by address
    std::map<EngineSoundType, Engine::Ref<Engine::AudioSource>> m_Audio;

    // Written in the job
    float m_ThrottleLoad = 0;             ///< the smoothed gas pedal, 0..1
    float m_EngineLoad = 0;               ///< 0..1
    float m_ThrottleVolumeMultiplier = 0; ///< between the group's off-load and on-load volumes
};

} // namespace Drovik::Vehicles
