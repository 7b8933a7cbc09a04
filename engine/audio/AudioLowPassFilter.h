#pragma once

#include "engine/scene/Component.h"

namespace Drovik::Engine {

/// Beside an audio source: softens what it plays above a frequency, as a muffled engine or a sound through water.
class AudioLowPassFilter final : public Component {
public:
    float CutoffFrequency = 5000; ///< Hz, where it is 3 dB down

    /// What it lets through of the device's reference tone for high frequencies, 0..1.
    float HighGain() const;
};

} // namespace Drovik::Engine
