#pragma once

#include "engine/math/Vector.h"

namespace Drovik::Engine::Ui {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    static constexpr int MouseId = 0, FirstTouchId = 1;

    PointerAction Action = PointerAction::Move;
    int PointerId = MouseId;
    int Button = 0;
    /// In the document's units, from its top left. Only a move has a delta.
    Vector2 Position, Delta;
    /// The same as a camera takes them: pixels from the bottom left. The document fills these in.
    Vector2 ScreenPosition, ScreenDelta;
};

} // namespace Drovik::Engine::Ui
