#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Element.h"

namespace Drovik::Engine::Ui {

class Overlay;

/// A tree of elements over the whole window, drawn above the world and below the page.
class Document final : public Component {
public:
    /// The root is always `height` units high, and as wide as the window's shape makes it.
    explicit Document(float height);
    ~Document() override;

    Element& Root() { return m_Root; }
    /// Of the root, now.
    Vector2 Size() const;

    /// Pixels for a unit, which then no longer follow the window's height; 0 goes back to that.
    void SetScale(float pixelsPerUnit) { m_Scale = pixelsPerUnit; }

    /// To the uppermost pickable element under it, or else the root; and from there to each one above.
    void Send(PointerEvent event);

private:
    void OnCreate() override;

    /// Pixels for a unit.
    float Density() const;
    void Draw();

    float m_Height;
    float m_Scale = 0; ///< pixels for a unit, where it is set
    Element m_Root;
    std::unique_ptr<Overlay> m_Overlay; ///< made in the first frame, ready for the first picture
};

} // namespace Drovik::Engine::Ui
