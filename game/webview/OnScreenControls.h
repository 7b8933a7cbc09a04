#pragma once

#include "engine/base/Text.h"
#include "engine/scene/Component.h"
#include "game/core/input/OnScreenControl.h"

namespace Drovik {

/// The page's on-screen buttons, sticks and touch pads, one a control path, each on an object of its own under this
/// one. It answers the page's messages for them from its start on. What names an unknown path is ignored. Main
/// thread only.
class OnScreenControls final : public Engine::Component {
public:
    /// Does nothing if the path has a control already, of whatever kind.
    template <class Kind>
    void Create(std::string_view path);
    void TouchStart(std::string_view path);
    void TouchMove(std::string_view path, const Vector2& delta);
    void TouchEnd(std::string_view path);
    void SetValue(std::string_view path, float value);
    /// The path may be created again at once.
    void Remove(std::string_view path);

    /// Null for an unknown path.
    OnWebViewScreenControl* Find(std::string_view path) const;

private:
    void Start() override;

    StringMap<Engine::Ref<OnWebViewScreenControl>> m_Controls;
};

} // namespace Drovik
