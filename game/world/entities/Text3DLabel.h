#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace Drovik::Entities {

struct CreateText3DParams {
    uint16_t ID = 0;
    uint32_t Color = 0; ///< RGBA
    Vector3 Position;
    float Distance = 0; ///< metres from which it shows
    bool TestLOS = false;
    std::string Text;
};

/// A text at a place in the world, drawn on the HUD. Its object is active while it shows: one that is out of sight
/// switches itself off, and costs nothing until the next `UpdateDistance`.
class Text3DLabel final : public Engine::Component {
public:
    explicit Text3DLabel(CreateText3DParams params) : m_CreateParams(std::move(params)) {}

    /// Switches it on or off, by its distance from what the camera follows.
    void UpdateDistance();
    /// Each frame while it is active.
    void Place();

    /// Null until it has first been shown.
    const Engine::Ui::Label* Element() const { return m_Label.Get(); }

private:
    void OnCreate() override { UpdateDistance(); }
    void OnDisable() override;
    void OnDestroy() override;

    bool IsObstructed(const Vector3& eye) const;
    void CreateElement();

    CreateText3DParams m_CreateParams;
    Engine::Ref<Engine::Ui::Label> m_Label;
};

} // namespace Drovik::Entities
