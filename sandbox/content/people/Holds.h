#pragma once

#include "sandbox/content/people/Pose.h"

namespace Drovik::Sandbox {

/// How a kind of weapon is held up to aim. A weapon's model is turned so that it points straight ahead then.
enum class Hold { Pistol, Rifle, Camera };

/// The arms while aiming with a standing body.
Pose AimingArms(Hold hold);

/// Which way the right hand is turned while aiming, in the body's axes.
Quaternion RightHandWhenAiming(Hold hold);

/// Where the weapon's grip is, from the hand's bone, which runs along its x axis.
constexpr Vector3 PalmOffset{0.07f, 0, 0};

} // namespace Drovik::Sandbox
