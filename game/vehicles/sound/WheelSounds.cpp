/*
 * Turns the wheels' contact with the ground into one squeal for the whole vehicle and one loop for
 * each ground sound. Update goes over the grounded wheels, adds up the slip on hard ground and
 * gathers speeds by ground sound, then brings the sources in line and clears what it gathered.
 * Sources hang from a holder object made in Start and are destroyed once they are too quiet or too
 * slow.
 */
#include "game/vehicles/sound/WheelSounds.h"

#include "engine/async/Time.h"
#include "game/vehicles/controllers/WheeledVehicle.h"

namespace Drovik::Vehicles {
namespace {

constexpr float MaxDistance = 100; ///< metres, of the squeal and the ground loops

constexpr float SkidAudible = 0.05f;
constexpr float SkidSlipStart = 2, SkidSlipFull = 7; ///< combined tyre slip
constexpr float SkidShareOfAWheel = 0.5f;
constexpr float SkidPitchNone = 0.9f, SkidPitchFull = 0.8f;
constexpr float SkidMaxVolume = 0.75f;
constexpr float SkidSmoothing = 40; ///< per second

constexpr float GroundCutOut = 0.02f;                     ///< m/s
constexpr float GroundSpeedLow = 1, GroundSpeedHigh = 20; ///< m/s
constexpr float GroundPitchLow = 0.3f, GroundPitchHigh = 2.5f;
constexpr float GroundVolumeLow = 0.3f, GroundVolumeHigh = 0.6f;

/// A source made while its clip was still loading has none, and would stay silent: it starts once the clip is there.
void StartOnceLoaded(Engine::AudioSource& source, const Engine::Asset<Engine::AudioClip>& clip) {
    if (source.Clip() || !clip)
        return;
    source.SetClip(clip.Share());
    source.Play();
}

} // namespace

void WheelSounds::Start() {
    m_Vehicle = Object().Get<WheeledVehicle>();
    Engine::SceneObject& holder = Engine::SceneObject::Create("Wheels Sounds", &Object());
    holder.SetPosition(Object().Position());
    holder.SetRotation(Object().Rotation());
    m_SoundHolder = holder;
    m_SkidAudioClip = Engine::Asset<Engine::AudioClip>::Load(SkidAddress);
}

void WheelSounds::Update() {
    if (!m_Vehicle || !m_SoundHolder)
        return;
    float sum = 0;
    for (const WheelPhysics* wheel : m_Vehicle->Physics().Wheels()) {
        if (!wheel->IsGrounded())
            continue;
        const GroundMaterial* ground = wheel->GroundMaterial();
        // Ground without a material counts as hard. A slip of 4.5 is halfway between 2 and 7, so
        // that wheel adds 0.25; two wheels at full slip already reach 1.
        if (!ground || ground->SurfaceType == SurfaceType::Hard) {
            sum += SkidShareOfAWheel *
                   Math::Clamp01((wheel->CombinedTireSlip - SkidSlipStart) / (SkidSlipFull - SkidSlipStart));
        } else if (!ground->Sound.empty()) {
            GroundInfo& info = m_GroundMaterials[ground->Sound];
            // The tyre's slip is added to the wheel's speed, so a wheel that spins on the spot is
            // heard too.
            info.Speed += Math::Length(wheel->Velocity()) + std::abs(wheel->Tire().Slip.y);
            ++info.Wheels;
        }
    }
    // A frame of 0.01 s closes 0.4 of the gap, and one of 0.025 s or longer closes it all. The
    // ratio may pass 1, as four wheels at full slip sum to 2; UpdateSkidAudio clamps it.
    m_SkidRatio += (sum - m_SkidRatio) * Math::Clamp01(Engine::Time::DeltaTime() * SkidSmoothing);
    UpdateSkidAudio();
    // Speeds are averaged over the wheels on the same sound: 10 and 14 m/s give 12, so more wheels
    // don't make it faster.
    for (const auto& [sound, info] : m_GroundMaterials)
        UpdateGroundAudio(sound, info.Wheels >= 2 ? info.Speed / static_cast<float>(info.Wheels) : info.Speed);
    // Must come before the clear: it keeps the sources whose sound was gathered in this frame, and
    // an empty map would cost every loop its source.
    RemoveInactiveAudioSources();
    m_GroundMaterials.clear();
}

void WheelSounds::UpdateSkidAudio() {
    const float skid = Math::Clamp01(m_SkidRatio);
    const float volume = SkidMaxVolume * skid;
    // With a full volume of 0.75, the squeal is cut at a skid of about 0.067.
    if (volume <= SkidAudible) {
        if (m_SkidAudioSource)
            m_SkidAudioSource->Destroy();
        m_SkidAudioSource = {};
        return;
    }
    if (!m_SkidAudioSource)
        m_SkidAudioSource = BaseVehicle::CreateAudioSource(*m_SoundHolder, MaxDistance, m_SkidAudioClip);
    StartOnceLoaded(*m_SkidAudioSource, m_SkidAudioClip);
    m_SkidAudioSource->Pitch = SkidPitchNone + skid * (SkidPitchFull - SkidPitchNone);
    m_SkidAudioSource->Volume = volume;
}

void WheelSounds::UpdateGroundAudio(const std::string& sound, float speed) {
    Engine::Ref<Engine::AudioSource>& source = m_AudioSources[sound];
    if (speed <= GroundCutOut) {
        if (source)
            source->Destroy();
        // The key passed in belongs to m_GroundMaterials, so it outlives this erase, while the
        // source reference doesn't.
        m_AudioSources.erase(sound);
        return;
    }
    // The clip stays here after its source is gone, ready for when a wheel returns to that ground.
    const auto& clip = m_GroundClips.try_emplace(sound, Engine::Asset<Engine::AudioClip>::Load(sound)).first->second;
    if (!source)
        source = BaseVehicle::CreateAudioSource(*m_SoundHolder, MaxDistance, clip);
    StartOnceLoaded(*source, clip);
    if (speed < GroundSpeedLow) {
        const float t = Math::Clamp01((speed - GroundCutOut) / (GroundSpeedLow - GroundCutOut));
        // Pitch and volume rise together from 0 to 0.3, so 0.51 m/s gives 0.15 for both. The other
        // branch starts at the same values; this holds only while GroundPitchLow equals
        // GroundVolumeLow, otherwise the volume would jump at 1 m/s.
        source->Pitch = source->Volume = GroundPitchLow * t;
    } else {
        // At 10.5 m/s t is 0.5, which gives a pitch of 1.4 and a volume of 0.45; above 20 m/s both
        // stay at their highest.
        const float t = Math::Clamp01((speed - GroundSpeedLow) / (GroundSpeedHigh - GroundSpeedLow));
        source->Pitch = GroundPitchLow + (GroundPitchHigh - GroundPitchLow) * t;
        source->Volume = GroundVolumeLow + (GroundVolumeHigh - GroundVolumeLow) * t;
    }
}

void WheelSounds::RemoveInactiveAudioSources() {
    std::erase_if(m_AudioSources, [&](auto& entry) {
        if (m_GroundMaterials.contains(entry.first))
            return false;
        if (entry.second)
            entry.second->Destroy();
        return true;
    });
}

void WheelSounds::OnDestroy() {
    if (m_SoundHolder)
        m_SoundHolder->Destroy();
}

Engine::AudioSource* WheelSounds::GroundSource(const std::string& sound) const {
    const auto found = m_AudioSources.find(sound);
    return found == m_AudioSources.end() ? nullptr : found->second.Get();
}

} // namespace Drovik::Vehicles
