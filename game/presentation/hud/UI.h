#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Document.h"
#include "game/core/input/VirtualControlsManager.h"

namespace Drovik {

class MiniMap;

/// The root of all that the engine draws between the world and the page. Its functions throw before there is one.
class UI final : public Engine::Component {
public:
    /// Units from top to bottom, whatever the window's size.
    static constexpr float Height = 1080;

    static Engine::Ui::Document& Document();
    static Engine::Ui::Element& Root() { return Document().Root(); }
    static Engine::SceneObject& Transform() { return Document().Object(); }
    /// While it is active, it hides the world.
    static Engine::SceneObject& Background();
    /// Whether 3D text labels and name tags are drawn.
    static bool DrawLabelStatus();
    /// The place in the root of a camera's viewport point.
    static Vector2 FromViewport(const Vector2& point) { return Vector2(point.x, 1 - point.y) * Document().Size(); }
    /// Inactive until virtual input is enabled.
    static VirtualControlsManager& VirtualControls();
    static Drovik::MiniMap& MiniMap();
    /// Shows or hides the minimap, by switching its object.
    static void SetHudStatus(bool status);

private:
    void OnCreate() override;

    Engine::Ref<Engine::Ui::Document> m_Document;
    Engine::Ref<Engine::SceneObject> m_Background;
    bool m_DrawLabelStatus = true;
    Engine::Ref<VirtualControlsManager> m_VirtualControls;
    Engine::Ref<Drovik::MiniMap> m_MiniMap;
};

} // namespace Drovik
