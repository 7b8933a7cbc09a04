#pragma once

#include "engine/scene/SceneObject.h"

namespace Drovik::Kestova {

class AirplaneController;

/// An aeroplane's instruments: its height above the sea and the ground, its engines' speed and its own.
class AirplaneInformation final : public Engine::Component {
public:
    static constexpr float metersToFeet = 3.28084f;

    /// Whose instruments these are: the one on its object, unless set before it starts.
    Engine::Ref<AirplaneController> controller;

    float MSL() const { return meanSeaLevel; }     ///< feet
    float AGL() const { return aboveGroundLevel; } ///< feet, as of the last time there was ground below
    float RPM() const { return averageRMP; }       ///< the engines' mean
    float MPH() const { return milesPerHour; }
    float Knots() const { return knotsPerHour; }

    /// In a physics step.
    void UpdateInformation();

private:
    void Start() override;
    void FixedUpdate() override;
    float CalculateAvgRPM() const;

    float meanSeaLevel = 0, aboveGroundLevel = 0;
    float averageRMP = 0;
    float milesPerHour = 0, knotsPerHour = 0;
};

} // namespace Drovik::Kestova
