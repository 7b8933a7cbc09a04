#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/PointerEvent.h"

#include <array>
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

struct BorderSide {
    float Width = 0;
    Color Tint{0};

    bool operator==(const BorderSide&) const = default;
};

struct Borders {
    /// The same on all four sides.
    static Borders All(const BorderSide& side) { return {side, side, side, side}; }

    /// Top, right, bottom, left.
    std::array<BorderSide, 4> Sides() const { return {Top, Right, Bottom, Left}; }

    bool operator==(const Borders&) const = default;

    BorderSide Top, Right, Bottom, Left;
};

/// A background and a border, inside the element's size; the border is painted over the background. One that is
/// rounded or has a border is rasterised for each size.
struct BoxStyle {
    Color Background{0};
    Borders Border;
    float CornerRadius = 0; ///< of the outer edge, at each corner

    bool operator==(const BoxStyle&) const = default;
    bool NeedsBitmap() const;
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
    /// Of its top left in its parent's, before its transform; as of the last layout.
    Vector2 Position() const { return m_Position; }

    std::string Name;
    bool Visible = true; ///< a hidden one takes no room

    // Layout
    std::optional<Length> Width, Height;  ///< without one, that of the contents
    Length Left, Top;                     ///< from where it would be
    bool Absolute = false;                ///< begins at the parent's corner, whatever its siblings do
    Vector2 Margin;                       ///< on both sides of each axis
    Flow Direction = Flow::Column;        ///< of the children
    Alignment Justify = Alignment::Start; ///< of the children, along the flow
    Alignment Align = Alignment::Start;   ///< and across it, within each line
    /// Children that would overflow its fixed size along the flow begin a new line. Lines are packed at the start, each
    /// as deep as its deepest child.
    bool Wrap = false;
    /// Its share of the room that children give up when they overflow their parent's fixed size along the flow, which
    /// doesn't wrap; weighted by its size there. With 0 it keeps its size.
    float Shrink = 0;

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

protected:
    /// What it shows itself, centred on the size that `MeasureContent` gave.
    struct ContentBitmap {
        const Bitmap* Pixels = nullptr;
        Vector2 Shift; ///< of the bitmap's middle from the measured content's, in pixels
    };

private:
    friend class Document;
    friend class Overlay;

    /// Its size where its own lengths or its parent's flow fix it.
    struct Sizing {
        Vector2 Size;
        glm::bvec2 Fixed{false};
    };
    /// The children that share a line of the flow.
    struct Line {
        size_t Begin, End;
        Vector2 Room; ///< the sum of their rooms along the flow, and the largest across it
    };
    /// The box as it was last rasterised.
    struct BoxPicture {
        BoxPicture(const BoxStyle& style, glm::ivec2 size) : Style(style), Pixels(size) {}

        BoxStyle Style;
        Bitmap Pixels;
    };

    /// The size of what it shows itself. `density` is pixels for a unit.
    virtual Vector2 MeasureContent(float /*density*/) { return {}; }
    virtual ContentBitmap Content() const { return {}; }

    Element& Adopt(std::unique_ptr<Element> child, std::string name);
    Sizing SizingIn(const Vector2& parentSize) const;
    void LayOut(const Vector2& parentSize, float density) { LayOut(SizingIn(parentSize), density); }
    void LayOut(const Sizing& sizing, float density);
    /// `limit` is the room along the flow beyond which a child begins a new line.
    Line LineFrom(size_t begin, float limit) const;
    Vector2 Contents(float limit) const;
    /// Takes `overflow` from the children along the flow, in proportion to their shrink factors times their sizes;
    /// false if none has a factor.
    bool ShrinkChildren(float overflow, const Vector2& given, float density);
    void PlaceChildren(float limit, const Vector2& contents, float density);
    /// `start` and `size` are those of the line across the flow.
    void PlaceLine(const Line& line, float start, float size, float density);
    bool IsInFlow() const { return Visible && !Absolute; }
    Vector2 Room() const { return m_Size + 2.f * Margin; }
    int AlongAxis() const { return Direction == Flow::Row ? 0 : 1; }
    /// From its own space, which has (0, 0) at its top left, to its parent's.
    glm::mat3 ToParent() const;
    /// The uppermost pickable one at a point of the parent's space.
    Element* Pick(const Vector2& point);
    const Bitmap& RasterizedBox(float density);

    Element* m_Parent = nullptr;
    std::vector<std::unique_ptr<Element>> m_Children;
    Vector2 m_Position, m_Size;
    std::unique_ptr<BoxPicture> m_BoxPicture; ///< apart, since most elements have none
};

} // namespace Drovik::Engine::Ui
