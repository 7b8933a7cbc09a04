#pragma once

#include "engine/base/Files.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Drovik::Engine {

/// A named bus that sources play through. Its volume, pitch and muffling apply to each of them and to the groups
/// nested in it; the outermost ones sit in the master, whose volume is `Audio::MasterVolume`. An asset, shared by
/// every source that plays through it. Main thread only.
class AudioMixerGroup {
public:
    /// What an exposed parameter sets.
    enum class Setting { Volume, Pitch, HighGain };

    /// A JSON object: optional "Volume", "Pitch", "HighGain", and "Exposed", an object from each parameter's name
    /// to the name of the setting that it sets.
    static std::shared_ptr<AudioMixerGroup> Decode(const Path& file);

    explicit AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent = nullptr);

    const std::string& Name() const { return m_Name; }
    const AudioMixerGroup* Parent() const { return m_Parent.get(); }

    float Volume = 1;   ///< 0..1
    float Pitch = 1;    ///< a factor of its sources' speeds
    float HighGain = 1; ///< the share of the highs that gets through, 0..1

    /// Lets `SetFloat` reach a setting under a name of the mixer's.
    void Expose(std::string parameter, Setting setting);
    /// False, and nothing changes, for a name that isn't exposed or a value that isn't finite.
    bool SetFloat(std::string_view parameter, float value);
    std::optional<float> GetFloat(std::string_view parameter) const;

    /// This group's settings and those of the groups it is in, together.
    struct Effect {
        float Volume = 1;
        float Pitch = 1;
        float HighGain = 1;
    };
    Effect Total() const;

private:
    static float AudioMixerGroup::* MemberOf(Setting setting);

    std::string m_Name;
    std::shared_ptr<const AudioMixerGroup> m_Parent;
    std::map<std::string, Setting, std::less<>> m_Exposed;
};

} // namespace Drovik::Engine
