#pragma once

#include "engine/render/MeshRenderer.h"
#include "game/presentation/editor/EditObjectControlButton.h"

namespace Drovik {

/// One of the object editor's axes: a line through the object, in its own space, drawn over what is behind it.
class EditObjectAxis {
public:
    using ControlType = EditObjectControlButton::ControlType;

    /// Its object, named `name`, goes under `parent`; `offset` is the line's half in the parent's space.
    EditObjectAxis(Engine::SceneObject& parent, ControlType control, const std::string& name, const Color& color,
                   const Vector3& offset);

    /// Keeps its size on screen from `distance` metres away.
    void Update(float distance);
    void Destroy();

    /// The ends of the line, in the parent's space.
    Vector3 First() const { return -m_HalfLine; }
    Vector3 Second() const { return m_HalfLine; }
    /// In world space.
    Vector3 WorldPoint(const Vector3& local) const;
    float WidthMultiplier() const { return m_Width; }
    ControlType Control() const { return m_Control; }

private:
    void Rebuild();

    ControlType m_Control;
    Engine::Ref<Engine::SceneObject> m_Object;
    Engine::Ref<Engine::MeshRenderer> m_LineRenderer;
    std::shared_ptr<Engine::Mesh> m_Mesh;
    Color m_Color;
    Vector3 m_Offset;
    Vector3 m_HalfLine;
    float m_Width;
};

} // namespace Drovik
