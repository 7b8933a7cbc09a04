#pragma once

#include <string>

namespace Drovik::Players {

/// An animation as the server asks for it.
struct AnimationPlaybackParams {
    std::string Name; ///< "library/animation", in lower case
    float Speed = 0;
    bool Loop = false;
    bool LockX = false;  ///< along the ground it moves only the model, and the body stays
    bool LockY = false;  ///< likewise up and down
    bool Freeze = false; ///< holds the last pose
    int Time = 0;
};

} // namespace Drovik::Players
