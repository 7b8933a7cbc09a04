#pragma once

#include "game/players/characters/Character.h"

namespace Drovik::Players {

/// On a person's model: tells the body above it whenever the model has been posed.
class RootMoveRedirect final : public Engine::Component {
    void Start() override {
        m_Controller = Object().GetInParents<Character>();
        if (m_Controller)
            m_Controller->AnimationMixer().OnAnimated.Subscribe(*this, &RootMoveRedirect::OnAnimated);
    }

    void OnAnimated() {
        m_Controller->OnAnimatorMove();
        m_Controller->OnAnimatorIK(0); // the layers are posed in one pass
    }

    Engine::Ref<Character> m_Controller;
};

} // namespace Drovik::Players
