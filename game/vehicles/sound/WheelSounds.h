#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/AudioSource.h"

#include <map>

namespace Drovik::Vehicles {

class WheeledVehicle;

/// A wheeled vehicle's tyres: a squeal on hard ground that grows with their slip, and a rolling loop for each soft
/// ground with a sound under them, which follows the speed of the wheels on it. Main thread, after the physics steps.
class WheelSounds final : public Engine::Component {
public:
    static constexpr std::string_view SkidAddress = "Assets/Sounds/Vehicle/Common/Skid.wav";

    /// The wheels on one ground in this frame.
    struct GroundInfo {
        float Speed = 0; ///< m/s, the sum of theirs
        int Wheels = 0;
    };

    float SkidRatio() const { return m_SkidRatio; }
    /// Null while there is no squeal.
    Engine::AudioSource* SkidSource() const { return m_SkidAudioSource.Get(); }
    /// By the address of the ground's sound; null while that ground is silent.
    Engine::AudioSource* GroundSource(const std::string& sound) const;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateSkidAudio();
    void UpdateGroundAudio(const std::string& sound, float speed);
    void RemoveInactiveAudioSources();

    Engine::Ref<WheeledVehicle> m_Vehicle;
    Engine::Ref<Engine::SceneObject> m_SoundHolder; ///< "Wheels Sounds"
    Engine::Asset<Engine::AudioClip> m_SkidAudioClip;
    Engine::Ref<Engine::AudioSource> m_SkidAudioSource;
    float m_SkidRatio = 0; ///< smoothed; the sum over the wheels, so it may pass 1
    /// Soft grounds are told apart by their sound, so that a material that is reloaded keeps its loop.
    std::map<std::string, GroundInfo> m_GroundMaterials; ///< of this frame only
    std::map<std::string, Engine::Ref<Engine::AudioSource>> m_AudioSources;
    std::map<std::string, Engine::Asset<Engine::AudioClip>> m_GroundClips; ///< loaded when first driven on
};

} // namespace Drovik::Vehicles
