/*
 * Plays an engine as a set of layers, giving a layer a source when it becomes audible and
 * destroying that source when it fades. Start makes the holder object and loads the mixers and the
 * sound group; until the group and its clips have arrived, both update stages do nothing.
 * OnUpdateJob turns the gas pedal and the engine load into one volume multiplier, which
 * OnUpdateMainThread reads for the sources and the mixer, so the two stages must not overlap.
 * Disabling silences the layers but keeps the group and the clips for the next time.
 */
#include "game/vehicles/sound/EngineSound.h"

#include "game/core/Game.h"
#include "game/vehicles/controllers/WheeledVehicle.h"

namespace Drovik::Vehicles {
namespace {

constexpr float MaxDistance = 50;       ///< metres, of each layer
constexpr float LayerVolume = 0.35f;    ///< of every layer at full curve
constexpr float Audible = 0.01f;        ///< a layer at or below it has no source
constexpr float ThrottleSmoothing = 10; ///< per second
constexpr float RemoteOffLoadSimulation = 0.3f;

/// What the engine mixers expose, and what this system sets them to.
constexpr std::pair<std::string_view, float> FrequencySettings[]{
    {"LowFrequency", 1.2f},
    {"HighFrequency", 0.9f},
    {"MedFrequency", 1},
};

} // namespace

void EngineSound::Start() {
    m_Vehicle = Object().Get<WheeledVehicle>();
    if (!m_Vehicle)
        return;
    const auto& group = m_Vehicle->ModelInfo().EngineSound.Group;
    if (!group || group->empty()) {
        Game::SendWarning("Not found engine sound for vehicle: {}", m_Vehicle->ModelInfo().Name);
        return;
    }
    Engine::SceneObject& holder = Engine::SceneObject::Create("Engine Sounds", &Object());
    holder.SetPosition(Object().Position());
    holder.SetRotation(Object().Rotation());
    m_SoundHolder = holder;
    m_AudioMixerHandle = Engine::Asset<Engine::AudioMixerGroup>::Load(MixerAddress);
    m_RemoteAudioMixerHandle = Engine::Asset<Engine::AudioMixerGroup>::Load(RemoteMixerAddress);
    LoadSoundGroup();
}

Engine::Task<> EngineSound::LoadSoundGroup() {
    if (!m_Vehicle || !m_SoundHolder)
        co_return;
    const std::string address =
        fmt::format("{}{}{}", GroupsFolder, m_Vehicle->ModelInfo().EngineSound.Group.value_or(""), GroupFileEnding);
    // Storing the handle in the member also marks this load as the latest, which the check after
    // the clips relies on.
    m_SoundGroupHandle = Engine::Asset<EngineSoundGroup>::Load(address);
    const auto group = (co_await m_SoundGroupHandle).Share();
    if (!group)
        co_return;
    std::map<std::string, Engine::Asset<Engine::AudioClip>> clips;
    // Every clip's load is started before the first is awaited, so they needn't wait for one
    // another.
    for (const Configs::EngineSoundConfig& layer : group->Sounds)
        clips.try_emplace(layer.Clip, Engine::Asset<Engine::AudioClip>::Load(layer.Clip));
    for (const auto& [clipAddress, clip] : clips)
        co_await clip;
    // A newer load may have finished meanwhile; the last one asked for wins.
    if (m_SoundGroupHandle.Get() != group.get())
        co_return;
    // Sources are kept by layer type alone, and UpdateSound never changes the clip of a living
    // one: without this, a layer would go on playing the former group's clip.
    Silence();
    m_SoundGroup = group;
    m_Clips = std::move(clips);
}

void EngineSound::OnUpdateJob(float deltaTime) {
    if (!IsReady())
        return;
    const WheeledVehiclePhysics& physics = m_Vehicle->Physics();
    const float target = physics.IsGasPressing() ? 1 : 0;
    // Closes a share of the gap each frame: with 0.02 s the share is 0.2, so a pressed pedal takes
    // the load from 0 to 0.2 and then to 0.36. The clamp keeps a frame longer than 0.1 s from
    // overshooting.
    m_ThrottleLoad += Math::Clamp(deltaTime * ThrottleSmoothing, 0, 1) * (target - m_ThrottleLoad);
    m_EngineLoad = physics.Engine() ? physics.Engine()->Load() : 0;
    const float off = m_SoundGroup->DeactiveLoadVolumeCurve->Evaluate(m_EngineLoad);
    const float on = m_SoundGroup->ActiveLoadVolumeCurve.Evaluate(m_EngineLoad);
    // Blends from the off-load volume to the on-load one: 0.4 and 1 with the pedal at 0.5 give
    // 0.7.
    m_ThrottleVolumeMultiplier = off + (on - off) * Math::Clamp(m_ThrottleLoad, 0, 1);
}

void EngineSound::OnUpdateMainThread() {
    if (!IsReady())
        return;
    const auto mixer = MixerGroup();
    for (const Configs::EngineSoundConfig& layer : m_SoundGroup->Sounds)
        if (layer.Type != EngineSoundType::MaxRPM)
            UpdateSound(mixer, layer, LayerVolume(layer.Type));
    SoundMixing();
}

float EngineSound::LayerVolume(EngineSoundType type) const {
    if (type == EngineSoundType::Aggressive)
        return m_Vehicle->ModelInfo().EngineSound.Aggressive * Vehicles::LayerVolume;
    if (type != EngineSoundType::Reverse)
        return Vehicles::LayerVolume;
    // A negative gear ratio means that the vehicle is in reverse. In other gears, or without a
    // transmission, the volume is 0 and UpdateSound drops the layer's source.
    const Drivetrain::Transmission* transmission = m_Vehicle->Physics().Transmission();
    return transmission && transmission->GearRatio() < 0 ? Vehicles::LayerVolume / 2 : 0;
}

void EngineSound::UpdateSound(const std::shared_ptr<Engine::AudioMixerGroup>& mixer,
                              const Configs::EngineSoundConfig& config, float globalVolume) {
    const float volume = config.VolumeCurve.Evaluate(m_EngineLoad) * globalVolume * m_ThrottleVolumeMultiplier;
    // The lookup adds an empty entry for a layer that has none, so the silent paths erase it
    // again. The reference points into the map and must not be used after that.
    Engine::Ref<Engine::AudioSource>& source = m_Audio[config.Type];
    if (source) {
        // Compared on each call, since the mixer changes when the local player starts or stops
        // driving this vehicle.
        if (source->OutputAudioMixerGroup != mixer)
            source->OutputAudioMixerGroup = mixer;
        if (volume > Audible) {
            source->Volume = volume;
            source->Pitch = config.PitchCurve.Evaluate(m_EngineLoad) * m_Vehicle->ModelInfo().EngineSound.Pitch;
            return;
        }
        source->Destroy();
        m_Audio.erase(config.Type);
    } else if (volume > Audible && m_SoundHolder) {
        const auto clip = m_Clips.find(config.Clip);
        source = BaseVehicle::CreateAudioSource(
            *m_SoundHolder, MaxDistance, clip == m_Clips.end() ? Engine::Asset<Engine::AudioClip>() : clip->second);
        source->OutputAudioMixerGroup = mixer;
    } else {
        m_Audio.erase(config.Type);
    }
}

void EngineSound::SoundMixing() const {
    const auto mixer = MixerGroup();
    if (!mixer)
        return;
    for (const auto& [parameter, value] : FrequencySettings)
        mixer->SetFloat(parameter, value);
    // Remote vehicles load the same mixer address, so they all set one constant there instead of
    // each its own multiplier.
    mixer->SetFloat("OffLoadSimulation",
                    IsLocalVehicle() ? Math::Clamp(m_ThrottleVolumeMultiplier, 0, 1) : RemoteOffLoadSimulation);
}

/// Every layer at volume 0, including those of a group that was replaced.
void EngineSound::Silence() {
    for (auto& [type, source] : m_Audio)
        if (source)
            source->Destroy();
    m_Audio.clear();
}

void EngineSound::OnDisable() {
    Silence();
    m_IsActive = false;
}

void EngineSound::OnDestroy() {
    // The sources go first, while the clips that they play are still held.
    Silence();
    m_SoundGroup = nullptr;
    m_Clips.clear();
    m_SoundGroupHandle = {};
    m_AudioMixerHandle = {};
    m_RemoteAudioMixerHandle = {};
    if (m_SoundHolder)
        m_SoundHolder->Destroy();
}

bool EngineSound::IsLocalVehicle() const {
    return m_Vehicle && m_Vehicle->IsDrivenByLocalPlayer();
}

std::shared_ptr<Engine::AudioMixerGroup> EngineSound::MixerGroup() const {
    return (IsLocalVehicle() ? m_AudioMixerHandle : m_RemoteAudioMixerHandle).Share();
}

Engine::AudioSource* EngineSound::Layer(EngineSoundType type) const {
    const auto found = m_Audio.find(type);
    return found == m_Audio.end() ? nullptr : found->second.Get();
}

} // namespace Drovik::Vehicles
