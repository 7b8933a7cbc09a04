#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/PointerEvent.h"

#include <optional>

namespace Drovik::Engine::Ui {

struct Length {
    Length(float units = 0) : Units(units) {}
    /// Of the parent's size.
    static Length Percent(float percent) {
        Length length;
        length.Share = percent / 100;
        return length;
    }

    float Resolve(float whole) const { return Units + Share * whole; }

    float Units;
    float Share = 0;
};

enum class Flow { Column, Row };
enum class Alignment { Start, Center, End };

/// A background and a border. One that is rounded or has a border is rasterised for each size.
struct BoxStyle {
    Color Background{0};
    Color BorderColor{0};
    float BorderWidth = 0;
    float CornerRadius = 0;

    bool operator==(const BoxStyle&) const = default;
};

/// A box in a document's tree, which owns its children; hold it by `Ref`. Any field may be changed at any time, and
/// shows in the next picture. Lengths are in the document's units, with y pointing down. Main thread only.
class Element : public Trackable {
public:
    virtual ~Element() = default;

    /// The new child is the last, and is drawn over the others.
    template <std::derived_from<Element> T = Element>
    T& Add(std::string name = {}) {
        return static_cast<T&>(Adopt(std::make_unique<T>(), std::move(name)));
    }
    /// Destroys it and all below it, at once. Does nothing to the root.
    void Remove();

    Element* Parent() const { return m_Parent; }
    std::span<const std::unique_ptr<Element>> Children() const { return m_Children; }
    /// The first of that name, depth first, beginning with this one; or null.
    Element* Find(std::string_view name);

    /// As of the last layout, which is made for each frame's picture.
    Vector2 Size() const { return m_Size; }

    std::string Name;
    bool Visible = true; ///< a hidden one takes no room

    // Layout
    std::optional<Length> Width, Height;  ///< without one, that of the contents
    Length Left, Top;                     ///< from where it would be
    bool Absolute = false;                ///< begins at the parent's corner, whatever its siblings do
    Vector2 Margin;                       ///< on both sides of each axis
    Flow Direction = Flow::Column;        ///< of the children
    Alignment Justify = Alignment::Start; ///< of the children, along the flow
    Alignment Align = Alignment::Start;   ///< and across it

    // Transform, which moves nothing else
    Vector2 Translate;
    Vector2 Anchor;       ///< the point that is put at its place, as a fraction of its size
    Vector2 Origin{0.5f}; ///< likewise, the point that it is scaled and turned about
    Vector2 Scale{1};
    float Rotation = 0; ///< clockwise

    // Look
    BoxStyle Box;
    std::shared_ptr<const Bitmap> Picture; ///< stretched over the background
    float Opacity = 1;
    bool ClipsChildren = false; ///< to its rounded box; only the nearest such ancestor applies

    bool Pickable = false;
    /// For what is sent to it or to one below it.
    Event<const PointerEvent&> OnPointer;

private:
    friend class Document;
    friend class Overlay;

    /// The size of what it shows itself. `density` is pixels for a unit.
    virtual Vector2 MeasureContent(float /*density*/) { return {}; }
    virtual const Bitmap* Content() const { return nullptr; }

    Element& Adopt(std::unique_ptr<Element> child, std::string name);
    void LayOut(const Vector2& parentSize, float density);
    void PlaceChildren(const Vector2& contents, float density);
    bool IsInFlow() const { return Visible && !Absolute; }
    /// From its own space, which has (0, 0) at its top left, to its parent's.
    glm::mat3 ToParent() const;
    /// The uppermost pickable one at a point of the parent's space.
    Element* Pick(const Vector2& point);
    const Bitmap& RasterizedBox(float density);

    Element* m_Parent = nullptr;
    std::vector<std::unique_ptr<Element>> m_Children;
    Vector2 m_Position, m_Size;
    std::unique_ptr<Bitmap> m_BoxBitmap;
    BoxStyle m_RasterizedBox;
};

} // namespace Drovik::Engine::Ui
