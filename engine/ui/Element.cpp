#include "engine/ui/Element.h"

#include "engine/ui/Pen.h"

namespace Drovik::Engine::Ui {
namespace {

float ShareOf(Alignment alignment) {
    return alignment == Alignment::Start ? 0 : alignment == Alignment::Center ? 0.5f : 1;
}

void TraceRoundedBox(cairo_t* pen, const Vector2& size, float inset, float radius) {
    radius = Math::Clamp(radius - inset, 0, std::max(std::min(size.x, size.y) / 2 - inset, 0.f));
    const Vector2 min(inset + radius), max = size - min;
    const Vector2 centers[]{max, {min.x, max.y}, min, {max.x, min.y}};
    for (int corner = 0; corner < 4; ++corner)
        cairo_arc(pen, centers[corner].x, centers[corner].y, radius, corner * G_PI_2, (corner + 1) * G_PI_2);
    cairo_close_path(pen);
}

} // namespace

Element& Element::Adopt(std::unique_ptr<Element> child, std::string name) {
    child->Name = std::move(name);
    child->m_Parent = this;
    return *m_Children.emplace_back(std::move(child));
}

void Element::Remove() {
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

void Element::LayOut(const Vector2& parentSize, float density) {
    const int along = Direction == Flow::Row ? 0 : 1, across = 1 - along;
    const Vector2 given(Width.value_or(0).Resolve(parentSize.x), Height.value_or(0).Resolve(parentSize.y));
    Vector2 contents;
    for (const auto& child : m_Children) {
        if (!child->IsInFlow())
            continue;
        child->LayOut(given, density);
        const Vector2 room = child->m_Size + 2.f * child->Margin;
        contents[along] += room[along];
        contents[across] = std::max(contents[across], room[across]);
    }
    const Vector2 needed = glm::max(contents, MeasureContent(density));
    m_Size = {Width ? given.x : needed.x, Height ? given.y : needed.y};
    if (!m_Children.empty())
        PlaceChildren(contents, density);
}

void Element::PlaceChildren(const Vector2& contents, float density) {
    const int along = Direction == Flow::Row ? 0 : 1, across = 1 - along;
    float next = (m_Size[along] - contents[along]) * ShareOf(Justify);
    for (const auto& child : m_Children) {
        if (!child->Visible)
            continue;
        child->m_Position = child->Margin + Vector2(child->Left.Resolve(m_Size.x), child->Top.Resolve(m_Size.y));
        if (child->Absolute) {
            child->LayOut(m_Size, density);
            continue;
        }
        const Vector2 room = child->m_Size + 2.f * child->Margin;
        child->m_Position[along] += std::exchange(next, next + room[along]);
        child->m_Position[across] += (m_Size[across] - room[across]) * ShareOf(Align);
    }
}

glm::mat3 Element::ToParent() const {
    const float angle = Rotation * Math::Deg2Rad;
    const Vector2 turn = angle == 0 ? Vector2(1, 0) : Vector2(std::cos(angle), std::sin(angle));
    const Vector2 x = turn * Scale.x, y = Vector2(-turn.y, turn.x) * Scale.y;
    const Vector2 origin = Origin * m_Size;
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
    for (auto child = m_Children.rbegin(); child != m_Children.rend(); ++child) {
        if (Element* picked = (*child)->Pick(local))
            return picked;
    }
    return Pickable && inside ? this : nullptr;
}

const Bitmap& Element::RasterizedBox(float density) {
    const glm::ivec2 size = glm::clamp(glm::round(m_Size * density), 1.f, float{Bitmap::MaxSide});
    if (m_BoxBitmap && m_BoxBitmap->Size == size && m_RasterizedBox == Box)
        return *m_BoxBitmap;
    m_RasterizedBox = Box;
    m_BoxBitmap = std::make_unique<Bitmap>(size);

    const Pen pen(*m_BoxBitmap);
    TraceRoundedBox(pen, size, 0, Box.CornerRadius * density);
    pen.SetColor(Box.Background);
    cairo_fill(pen);
    TraceRoundedBox(pen, size, Box.BorderWidth * density / 2, Box.CornerRadius * density);
    pen.SetColor(Box.BorderColor);
    cairo_set_line_width(pen, Box.BorderWidth * density);
    cairo_stroke(pen);
    return *m_BoxBitmap;
}

} // namespace Drovik::Engine::Ui
