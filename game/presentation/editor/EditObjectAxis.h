#pragma once

#include "engine/render/MeshRenderer.h"
#include "game/presentation/editor/EditObjectControlButton.h"

namespace Drovik {

/// One of the object editor's axes: a line through the object along one of its own axes, drawn over what is behind it.
/// It follows the object's position and rotation but not its scale, which it is used to change: sized in metres, it
/// keeps its direction when the object is scaled to nothing, and its size on screen under a scaled parent.
class EditObjectAxis {
public:
    using ControlType = EditObjectControlButton::ControlType;

    /// Its object, named `name`, follows `parent`; `offset` is the line's half along the parent's axes, in metres.
    EditObjectAxis(Engine::SceneObject& parent, ControlType control, const std::string& name, const Color& color,
                   const Vector3& offset);

    /// Takes the parent's pose and keeps its size on screen from `distance` metres away.
    void Update(float distance);
    void Destroy();

    /// The ends of the line, along the parent's axes, unscaled.
    Vector3 First() const { return -m_HalfLine; }
    Vector3 Second() const { return m_HalfLine; }
    /// In world space.
    Vector3 WorldPoint(const Vector3& local) const;
    float WidthMultiplier() const { return m_Width; }
    ControlType Control() const { return m_Control; }

private:
    void Follow();
    void Rebuild();

    ControlType m_Control;
    Engine::Ref<Engine::SceneObject> m_Parent;
    Engine::Ref<Engine::SceneObject> m_Object;
    Engine::Ref<Engine::MeshRenderer> m_LineRenderer;
    std::shared_ptr<Engine::Mesh> m_Mesh;
    Color m_Color;
    Vector3 m_Offset;
    Vector3 m_HalfLine;
    float m_Width;
};

} // namespace Drovik
