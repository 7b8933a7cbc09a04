#pragma once

#include "engine/base/Files.h"
#include "engine/math/Curve.h"

#include <memory>
#include <string>
#include <vector>

namespace Drovik {

enum class EngineSoundType { Idle, LowRPM, MediumRPM, HighRPM, MaxRPM, Aggressive, Reverse };

namespace Configs {

/// One looping layer of an engine's sound. Its curves are over the engine's load, 0..1.
struct EngineSoundConfig {
    EngineSoundType Type = EngineSoundType::Idle;
    std::string Clip; ///< the address of its sound
    Curve VolumeCurve;
    Curve PitchCurve;
};

} // namespace Configs

/// The layers of an engine's sound, and how loud they are with the gas pressed and released over the engine's load.
/// An asset.
struct EngineSoundGroup {
    static std::shared_ptr<EngineSoundGroup> Decode(const Path& file);

    Curve ActiveLoadVolumeCurve;
    /// Without it, the group is never heard.
    std::optional<Curve> DeactiveLoadVolumeCurve;
    std::vector<Configs::EngineSoundConfig> Sounds;
};

} // namespace Drovik
