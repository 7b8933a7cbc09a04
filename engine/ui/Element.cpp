/*
 * Lays out a tree of boxes, finds the one under a point and paints backgrounds with borders into
 * bitmaps. Layout hands fixed sizes down the tree and brings back up what the contents need, after
 * which each element places its children. Pick relies on the sizes and positions that the last
 * layout left. RasterizedBox paints with Cairo and keeps its picture until the style or the size
 * in pixels changes.
 */
#include "engine/ui/Element.h"

#include "engine/ui/Pen.h"

namespace Drovik::Engine::Ui {
namespace {

float ShareOf(Alignment alignment) {
    return alignment == Alignment::Start ? 0 : alignment == Alignment::Center ? 0.5f : 1;
}

/// Children may fill a line to within this of its limit, which spares sums of percentages their rounding.
constexpr float LineTolerance = 1e-3f;

/// The corners in order round a box: top left, top right, bottom right, bottom left. A side lies between its corner
/// and the next one.
constexpr Vector2 CornerAt[]{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr Vector2 Inward[]{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
/// For each corner, the sides that meet there: the one whose width is along x, and the one whose width is along y.
constexpr int SidesAt[4][2]{{3, 0}, {1, 0}, {1, 2}, {3, 2}};

/// A box whose corners may be elliptical, as a new closed path.
void TraceBox(cairo_t* pen, const Vector2& min, const Vector2& max, const std::array<Vector2, 4>& radii) {
    cairo_new_sub_path(pen);
    for (int corner = 0; corner < 4; ++corner) {
        const Vector2 point = min + CornerAt[corner] * (max - min), radius = radii[corner];
        // A square corner is a plain point. It can't go through the code below, since scaling by
        // zero puts a Cairo context into an error state.
        if (radius.x <= 0 || radius.y <= 0) {
            cairo_line_to(pen, point.x, point.y);
            continue;
        }
        const Vector2 center = point + Inward[corner] * radius;
        cairo_save(pen);
        cairo_translate(pen, center.x, center.y);
        cairo_scale(pen, radius.x, radius.y);
        // A quarter of a unit circle, stretched by the scale above. The top left corner, 0, runs
        // from 180° to 270°, from the left edge to the top one. Cairo joins each arc to the point
        // before it, which draws the straight edges.
        cairo_arc(pen, 0, 0, 1, (corner + 2) * G_PI_2, (corner + 3) * G_PI_2);
        cairo_restore(pen);
    }
    cairo_close_path(pen);
}

/// Where a side's border may paint: it meets each neighbour on the line from their outer corner through the inner
/// one, as far as the corner's curve reaches, and then keeps to its own band.
void TraceSide(cairo_t* pen, int side, const Vector2& size, const std::array<Vector2, 4>& widths, float radius) {
    Vector2 split[4], reach[4];
    for (const int corner : {side, (side + 1) % 4}) {
        const Vector2 width = widths[corner], extent = glm::max(width, Vector2(radius));
        // How often the corner's widths fit into its extent, by the tighter axis. Widths of 2 and
        // 4 with a radius of 10 give min(5, 2.5), so the sides split at (5, 10) from the corner.
        // With no width on either axis it is infinite, and is taken as 0 below to avoid infinity
        // times zero.
        const float along = std::min(width.x > 0 ? extent.x / width.x : Math::Infinity,
                                     width.y > 0 ? extent.y / width.y : Math::Infinity);
        const Vector2 outer = CornerAt[corner] * size;
        split[corner] = outer + Inward[corner] * width * (std::isfinite(along) ? along : 0);
        reach[corner] = outer + Inward[corner] * extent;
    }
    const int next = (side + 1) % 4;
    const Vector2 points[]{CornerAt[side] * size, CornerAt[next] * size, split[next],
                           reach[next],           reach[side],           split[side]};
    cairo_new_path(pen);
    for (const Vector2& point : points)
        cairo_line_to(pen, point.x, point.y);
    cairo_close_path(pen);
}

} // namespace

bool BoxStyle::NeedsBitmap() const {
    return std::ranges::any_of(Border.Sides(), [](const BorderSide& side) { return side.Width > 0; }) ||
           (CornerRadius > 0 && Background.a > 0);
}

Element& Element::Adopt(std::unique_ptr<Element> child, std::string name) {
    child->Name = std::move(name);
    child->m_Parent = this;
    return *m_Children.emplace_back(std::move(child));
}

void Element::Remove() {
    // Erasing the owning pointer destroys this element, so nothing may touch its members
    // afterwards.
    if (m_Parent)
        m_Parent->m_Children.erase(std::ranges::find(m_Parent->m_Children, this, &std::unique_ptr<Element>::get));
}

Element* Element::Find(std::string_view name) {
    if (Name == name)
        return this;
    for (const auto& child : m_Children) {
        if (Element* found = child->Find(name))
            return found;
    }
    return nullptr;
}

Element::Sizing Element::SizingIn(const Vector2& parentSize) const {
    // A missing length counts as 0 and isn't fixed. Children are resolved against that 0 too, so a
    // child of 50% in a parent without a width gets no width from it.
    return {{Width.value_or(0).Resolve(parentSize.x), Height.value_or(0).Resolve(parentSize.y)},
            {Width.has_value(), Height.has_value()}};
}

void Element::LayOut(const Sizing& sizing, float density) {
    const int along = AlongAxis(), across = 1 - along;
    Vector2 contents;
    for (const auto& child : m_Children) {
        if (!child->IsInFlow())
            continue;
        child->LayOut(sizing.Size, density);
        const Vector2 room = child->Room();
        contents[along] += room[along];
        contents[across] = std::max(contents[across], room[across]);
    }
    // Lines and shrinking matter only when the children overflow in one line.
    float limit = Math::Infinity;
    if (const float overflow = contents[along] - sizing.Size[along]; sizing.Fixed[along] && overflow > LineTolerance) {
        if (Wrap) {
            limit = sizing.Size[along] + LineTolerance;
            contents = Contents(limit);
        } else if (ShrinkChildren(overflow, sizing.Size, density)) {
            contents = Contents(limit);
        }
    }
    // Sizes that aren't fixed grow to the larger of the children and the element's own content.
    const Vector2 needed = glm::max(contents, MeasureContent(density));
    m_Size = {sizing.Fixed.x ? sizing.Size.x : needed.x, sizing.Fixed.y ? sizing.Size.y : needed.y};
    if (!m_Children.empty())
        PlaceChildren(limit, contents, density);
}

Element::Line Element::LineFrom(size_t begin, float limit) const {
    const int along = AlongAxis(), across = 1 - along;
    Line line{begin, begin, {}};
    for (bool empty = true; line.End < m_Children.size(); ++line.End) {
        const Element& child = *m_Children[line.End];
        if (!child.IsInFlow())
            continue;
        const Vector2 room = child.Room();
        // The first child in the flow is taken however large it is, so a line always moves past
        // its beginning and the loops over lines end.
        if (!empty && line.Room[along] + room[along] > limit)
            break;
        empty = false;
        line.Room[along] += room[along];
        line.Room[across] = std::max(line.Room[across], room[across]);
    }
    return line;
}

Vector2 Element::Contents(float limit) const {
    const int along = AlongAxis(), across = 1 - along;
    Vector2 contents;
    for (size_t begin = 0; begin < m_Children.size();) {
        const Line line = LineFrom(begin, limit);
        contents[along] = std::max(contents[along], line.Room[along]);
        contents[across] += line.Room[across];
        begin = line.End;
    }
    return contents;
}

bool Element::ShrinkChildren(float overflow, const Vector2& given, float density) {
    // Each child gives up `rate` times its factor times its size, and none goes below zero. Those that would are held
    // at zero and the rest share what they couldn't give; the set of those only grows, so this ends.
    const auto shrinks = [](const std::unique_ptr<Element>& child) {
        return child->IsInFlow() && child->Shrink > 0 && std::isfinite(child->Shrink);
    };
    if (std::ranges::none_of(m_Children, shrinks))
        return false;
    const int along = AlongAxis();
    float rate = 0;
    // The odd starting values force a first round; the loop ends once a round holds as many at
    // zero as the one before. Two children of 100 with factors 1 and 4 and an overflow of 150 give
    // a rate of 150 / 500 = 0.3. The second would lose 1.2 times its size, so it is held at zero,
    // and the first takes the other 50 at a rate of 0.5.
    for (size_t atZero = SIZE_MAX, before = 0; atZero != before;) {
        before = std::exchange(atZero, 0);
        float weighted = 0, lost = 0;
        for (const auto& child : m_Children | std::views::filter(shrinks)) {
            const float base = child->m_Size[along];
            if (child->Shrink * rate >= 1) {
                lost += base;
                ++atZero;
            } else {
                weighted += child->Shrink * base;
            }
        }
        // The rate never falls, so a child held at zero stays there. If nothing is left to share
        // the rest, all of them go to zero.
        rate = weighted > 0 ? std::max(rate, (overflow - lost) / weighted) : Math::Infinity;
    }
    for (const auto& child : m_Children | std::views::filter(shrinks)) {
        Sizing sizing = child->SizingIn(given);
        sizing.Size[along] = child->m_Size[along] * std::max(1 - child->Shrink * rate, 0.f);
        // Fixing the new size lets the child lay its own contents out again within it. Its size
        // across the flow may change, which is why the caller measures the contents anew.
        sizing.Fixed[along] = true;
        child->LayOut(sizing, density);
    }
    return true;
}

void Element::PlaceChildren(float limit, const Vector2& contents, float density) {
    const int across = 1 - AlongAxis();
    // A single line takes the element's whole size across the flow, so Align works within all of
    // it; wrapped lines have only their own depth.
    if (!std::isfinite(limit))
        return PlaceLine({0, m_Children.size(), contents}, 0, m_Size[across], density);
    float start = 0;
    for (size_t begin = 0; begin < m_Children.size();) {
        const Line line = LineFrom(begin, limit);
        PlaceLine(line, start, line.Room[across], density);
        start += line.Room[across];
        begin = line.End;
    }
}

void Element::PlaceLine(const Line& line, float start, float size, float density) {
    const int along = AlongAxis(), across = 1 - along;
    const float alignment = ShareOf(Align);
    // The free room before the first child: a line of 200 in 300, centred, begins at 50. It is
    // negative when the line overflows, so a centred line sticks out equally at both ends.
    float next = (m_Size[along] - line.Room[along]) * ShareOf(Justify);
    for (size_t index = line.Begin; index < line.End; ++index) {
        Element& child = *m_Children[index];
        if (!child.Visible)
            continue;
        child.m_Position = child.Margin + Vector2(child.Left.Resolve(m_Size.x), child.Top.Resolve(m_Size.y));
        if (child.Absolute) {
            // Absolute children are laid out only here, because their percentages need the
            // parent's final size. They don't move `next`.
            child.LayOut(m_Size, density);
            continue;
        }
        const Vector2 room = child.Room();
        child.m_Position[along] += std::exchange(next, next + room[along]);
        child.m_Position[across] += start + (size - room[across]) * alignment;
    }
}

glm::mat3 Element::ToParent() const {
    const float angle = Rotation * Math::Deg2Rad;
    const Vector2 turn = angle == 0 ? Vector2(1, 0) : Vector2(std::cos(angle), std::sin(angle));
    const Vector2 x = turn * Scale.x, y = Vector2(-turn.y, turn.x) * Scale.y;
    const Vector2 origin = Origin * m_Size;
    // Taking the turned and scaled origin away again keeps that point still: whatever the scale
    // and rotation, it lands at position + translate - anchor * size + origin.
    const Vector2 corner = m_Position + Translate - Anchor * m_Size + origin - x * origin.x - y * origin.y;
    return {Vector3(x, 0), Vector3(y, 0), Vector3(corner, 1)};
}

Element* Element::Pick(const Vector2& point) {
    if (!Visible)
        return nullptr;
    const Vector2 local = glm::inverse(ToParent()) * Vector3(point, 1);
    const bool inside = local.x >= 0 && local.y >= 0 && local.x < m_Size.x && local.y < m_Size.y;
    if (ClipsChildren && !inside)
        return nullptr;
    // Later children are drawn over earlier ones, so they are asked first. They are asked even if
    // this element isn't pickable itself.
    for (auto child = m_Children.rbegin(); child != m_Children.rend(); ++child) {
        if (Element* picked = (*child)->Pick(local))
            return picked;
    }
    return Pickable && inside ? this : nullptr;
}

const Bitmap& Element::RasterizedBox(float density) {
    const glm::ivec2 size = glm::clamp(glm::round(m_Size * density), 1.f, float{Bitmap::MaxSide});
    if (m_BoxPicture && m_BoxPicture->Pixels.Size == size && m_BoxPicture->Style == Box)
        return m_BoxPicture->Pixels;
    m_BoxPicture = std::make_unique<BoxPicture>(Box, size);

    const Pen pen(m_BoxPicture->Pixels);
    const Vector2 whole(size);
    // At most half the shorter side, so that curves don't overlap: a box of 30 by 100 pixels with
    // a radius of 20 gets 15.
    const float radius = Math::Clamp(Box.CornerRadius * density, 0, std::min(whole.x, whole.y) / 2);
    const std::array<Vector2, 4> outerRadii{Vector2(radius), Vector2(radius), Vector2(radius), Vector2(radius)};
    TraceBox(pen, {}, whole, outerRadii);
    pen.SetColor(Box.Background);
    cairo_fill(pen);

    const std::array<BorderSide, 4> sides = Box.Border.Sides();
    // Each corner's widths across its two sides, as x and y.
    std::array<Vector2, 4> widths;
    for (int corner = 0; corner < 4; ++corner)
        widths[corner] = Vector2(sides[SidesAt[corner][0]].Width, sides[SidesAt[corner][1]].Width) * density;
    // Corner 0 holds the left and top widths, corner 2 the right and bottom ones.
    const Vector2 innerMin = widths[0], innerMax = whole - widths[2];
    std::array<Vector2, 4> innerRadii;
    for (int corner = 0; corner < 4; ++corner)
        innerRadii[corner] = glm::max(Vector2(radius) - widths[corner], 0.f);

    // The sides meet on slanted lines, where the edges of their shares are smoothed; added together in a group, the
    // two halves of each such pixel make a whole one without a seam.
    cairo_push_group(pen);
    cairo_set_operator(pen, CAIRO_OPERATOR_ADD);
    // With this rule the inner box, traced inside the outer one, becomes a hole and leaves a ring.
    // If the borders leave no inside, only the outer box is traced and the side's share is filled
    // whole.
    cairo_set_fill_rule(pen, CAIRO_FILL_RULE_EVEN_ODD);
    for (int side = 0; side < 4; ++side) {
        if (sides[side].Width <= 0 || sides[side].Tint.a <= 0)
            continue;
        TraceSide(pen, side, whole, widths, radius);
        cairo_clip(pen);
        TraceBox(pen, {}, whole, outerRadii);
        if (innerMin.x < innerMax.x && innerMin.y < innerMax.y)
            TraceBox(pen, innerMin, innerMax, innerRadii);
        pen.SetColor(sides[side].Tint);
        cairo_fill(pen);
        // Clips only ever narrow, so without this the next side would be cut to this one's share.
        cairo_reset_clip(pen);
    }
    // Ending the group also restores the state from before it, so the border is painted over the
    // background with the earlier operator rather than added to it.
    cairo_pop_group_to_source(pen);
    cairo_paint(pen);
    return m_BoxPicture->Pixels;
}

} // namespace Drovik::Engine::Ui
