#pragma once

#include "game/data/animations/WalkStyles.h"

namespace Drovik {

enum class AnimationFlags { None = 0, UpperBody = 1 };

/// What is known about animations by their names, such as "ped/idle_chat".
namespace Animations {

/// The loading step: the ids, then the walk styles.
Engine::Task<> Load();

/// The number that stands for the animation on the wire; 0 for an unknown name.
int GetID(std::string_view name);
AnimationFlags Params(std::string_view name);
Drovik::WalkStyles& WalkStyles();

} // namespace Animations
} // namespace Drovik
