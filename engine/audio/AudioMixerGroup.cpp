/*
 * Holds the settings of a mixer group and combines them with those of the groups around it. Decode
 * fills them from JSON and records which can be changed by name; SetFloat and GetFloat look a name
 * up in that map, and MemberOf leads from the Setting found to the field. Total is worked out
 * afresh on each call, so a change to an outer group shows in the next one.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"

#include <cmath>

namespace Drovik::Engine {
namespace {

constexpr std::pair<std::string_view, AudioMixerGroup::Setting> SettingNames[]{
    {"Volume", AudioMixerGroup::Setting::Volume},
    {"Pitch", AudioMixerGroup::Setting::Pitch},
    {"HighGain", AudioMixerGroup::Setting::HighGain},
};

constexpr float MaxPitch = 10;

/// Settings are kept in range as they are set, so that a total never needs checking. NaN counts as 0.
float Within(AudioMixerGroup::Setting setting, float value) {
    const float limit = setting == AudioMixerGroup::Setting::Pitch ? MaxPitch : 1;
    return value > 0 ? std::min(value, limit) : 0;
}

} // namespace

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Decode(const Path& file) {
    const Json json = ParseJson(Files::Read(file));
    auto group = std::make_shared<AudioMixerGroup>(file.stem().string());
    // A setting left out is 1, which changes nothing. A Volume of 1.5 becomes 1 and one of -2
    // becomes 0.
    for (const auto& [name, setting] : SettingNames)
        group.get()->*MemberOf(setting) = Within(setting, Read(json, name, 1.f));
    if (const Json* exposed = FindMember(json, "Exposed"))
        for (const auto& [parameter, value] : exposed->items()) {
            const auto found =
                std::ranges::find(SettingNames, As<std::string>(value), [](const auto& row) { return row.first; });
            if (found == std::end(SettingNames))
                throw Error("{} exposes {}, which a mixer group hasn't", parameter, As<std::string>(value));
            group->Expose(parameter, found->second);
        }
    return group;
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent)
    : m_Name(std::move(name)), m_Parent(std::move(parent)) {}

void AudioMixerGroup::Expose(std::string parameter, Setting setting) {
    // A name exposed again moves to the new setting.
    m_Exposed.insert_or_assign(std::move(parameter), setting);
}

bool AudioMixerGroup::SetFloat(std::string_view parameter, float value) {
    const auto found = m_Exposed.find(parameter);
    // Infinity is refused here, though Within would have cut it to the limit.
    if (found == m_Exposed.end() || !std::isfinite(value))
        return false;
    // A value out of range is cut and still reported as set: 3 for Volume stores 1.
    this->*MemberOf(found->second) = Within(found->second, value);
    return true;
}

std::optional<float> AudioMixerGroup::GetFloat(std::string_view parameter) const {
    const auto found = m_Exposed.find(parameter);
    return found == m_Exposed.end() ? std::nullopt : std::optional(this->*MemberOf(found->second));
}

AudioMixerGroup::Effect AudioMixerGroup::Total() const {
    Effect total{Volume, Pitch, HighGain};
    // A volume of 0.5 inside a group at 0.4 comes to 0.2. Pitches can multiply past MaxPitch: 10
    // inside 10 is 100.
    for (const AudioMixerGroup* outer = Parent(); outer; outer = outer->Parent()) {
        total.Volume *= outer->Volume;
        total.Pitch *= outer->Pitch;
        total.HighGain *= outer->HighGain;
    }
    return total;
}

float AudioMixerGroup::* AudioMixerGroup::MemberOf(Setting setting) {
    // Indexed by the enum's value, so the order must match Setting.
    constexpr float AudioMixerGroup::* Members[]{&AudioMixerGroup::Volume, &AudioMixerGroup::Pitch,
                                                 &AudioMixerGroup::HighGain};
    return Members[static_cast<size_t>(setting)];
}

} // namespace Drovik::Engine
