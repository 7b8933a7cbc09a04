#include "engine/ui/Overlay.h"

#include "engine/platform/Screen.h"

namespace Drovik::Engine::Ui {
namespace {

constexpr std::string_view VertexSource = R"(#version 300 es
layout(location = 0) in vec4 a_PlaceAndTexel;
layout(location = 1) in vec4 a_Tint;
layout(location = 2) in vec4 a_ClipPlace;
layout(location = 3) in float a_ClipRadius;
uniform vec2 u_ScreenSize;
out vec4 v_TexelAndClip;
flat out vec4 v_Tint;
flat out vec3 v_ClipBox;
void main() {
    v_TexelAndClip = vec4(a_PlaceAndTexel.zw, a_ClipPlace.xy);
    v_Tint = a_Tint;
    v_ClipBox = vec3(a_ClipPlace.zw - a_ClipRadius, a_ClipRadius);
    gl_Position = vec4((a_PlaceAndTexel.xy / u_ScreenSize * 2.0 - 1.0) * vec2(1, -1), 0, 1);
})";

constexpr std::string_view FragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_Atlas;
in vec4 v_TexelAndClip;
flat in vec4 v_Tint;
flat in vec3 v_ClipBox;
out vec4 o_Color;
void main() {
    float outside = length(max(abs(v_TexelAndClip.zw) - v_ClipBox.xy, 0.0)) - v_ClipBox.z;
    o_Color = texture(u_Atlas, v_TexelAndClip.xy).bgra * v_Tint * clamp(1.0 - outside, 0.0, 1.0);
})";

} // namespace

std::shared_ptr<const GlProgram> Overlay::SharedProgram() {
    static std::weak_ptr<const GlProgram> s_Program;
    std::shared_ptr<const GlProgram> program = s_Program.lock();
    if (!program)
        s_Program = program = std::make_shared<const GlProgram>(VertexSource, FragmentSource);
    return program;
}

Overlay::Overlay() {
    m_White.Pixels = {0xFFFFFFFF};
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    for (int slot = 0; slot < 4; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, slot < 3 ? 4 : 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              GlOffset(slot * sizeof(Vector4)));
    }
    glBindVertexArray(0);
}

void Overlay::Draw(Element& root, float density) {
    m_Density = density;
    m_Screen = Screen::Size();
    glActiveTexture(GL_TEXTURE0);
    AddElement(root, {.ToScreen = {density, 0, 0, 0, density, 0, 0, 0, 1}});
    Flush();
}

void Overlay::AddElement(Element& element, Context context) {
    if (!element.Visible)
        return;
    context.ToScreen *= element.ToParent();
    context.Opacity *= element.Opacity;

    const Vector2 size = element.Size();
    const BoxStyle& box = element.Box;
    if (box.NeedsBitmap())
        AddQuad(context, {}, size, element.RasterizedBox(m_Density));
    else if (box.Background.a > 0)
        AddQuad(context, {}, size, m_White, box.Background);
    if (element.Picture)
        AddQuad(context, {}, size, *element.Picture);
    if (const Element::ContentBitmap content = element.Content(); content.Pixels) {
        const Vector2 contentSize = Vector2(content.Pixels->Size) / m_Density;
        AddQuad(context, (size - contentSize) / 2.f + content.Shift / m_Density, contentSize, *content.Pixels);
    }

    if (element.ClipsChildren) {
        context.ScreenToClip = glm::inverse(context.ToScreen);
        context.ScreenToClip[2] -= Vector3(size / 2.f, 0);
        context.ClipHalfSize = size / 2.f;
        context.ClipRadius = std::min({box.CornerRadius, size.x / 2, size.y / 2});
    }
    for (const auto& child : element.Children())
        AddElement(*child, context);
}

void Overlay::AddQuad(const Context& context, const Vector2& corner, const Vector2& size, const Bitmap& bitmap,
                      const Color& tint) {
    // On whole pixels, text stays sharp.
    const Vector2 origin = glm::floor(Vector2(context.ToScreen * Vector3(corner, 1)) + 0.5f);
    const glm::mat2 axes(context.ToScreen);
    // A software driver draws a whole batch on its slow path once any corner lies outside the window, so the quad is
    // cut to the window here; one that shows nothing takes no room in the atlas either.
    const std::optional<Span> span = OnScreen(origin, axes * size, axes);
    if (!span)
        return;

    std::optional<glm::ivec2> texel = m_Atlas.Place(bitmap);
    if (!texel) {
        Flush();
        m_Atlas.Clear();
        texel = m_Atlas.Place(bitmap);
    }

    const Color premultiplied = Color(Vector3(tint), 1) * (tint.a * context.Opacity);
    const auto vertexAt = [&](const Vector2& along) {
        const Vector2 place = glm::clamp(origin + axes * (along * size), span->Min, span->Max);
        return Vertex{{place, (Vector2(*texel) + along * Vector2(bitmap.Size)) / float{Atlas::Side}},
                      premultiplied,
                      {Vector2(context.ScreenToClip * Vector3(place, 1)), context.ClipHalfSize},
                      context.ClipRadius};
    };
    const Vector2 from = span->From, to = span->To;
    const Vertex topRight = vertexAt({to.x, from.y}), bottomLeft = vertexAt({from.x, to.y});
    m_Vertices.insert(m_Vertices.end(), {vertexAt(from), topRight, bottomLeft, bottomLeft, topRight, vertexAt(to)});
}

std::optional<Overlay::Span> Overlay::OnScreen(const Vector2& origin, const Vector2& extent,
                                               const glm::mat2& axes) const {
    constexpr float Unbounded = 1e30f;
    if (axes[0][1] != 0 || axes[1][0] != 0)
        return Span{{0, 0}, {1, 1}, Vector2(-Unbounded), Vector2(Unbounded)};
    Span span{{0, 0}, {1, 1}, {0, 0}, m_Screen};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(std::abs(extent[axis]) > 0))
            return std::nullopt;
        const float first = -origin[axis] / extent[axis], last = (m_Screen[axis] - origin[axis]) / extent[axis];
        span.From[axis] = std::max(0.f, std::min(first, last));
        span.To[axis] = std::min(1.f, std::max(first, last));
        if (!(span.From[axis] < span.To[axis]))
            return std::nullopt;
    }
    return span;
}

void Overlay::Flush() {
    if (m_Vertices.empty())
        return;
    const glm::ivec2 screen(m_Screen);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_Program->Id());
    glUniform2f(m_ScreenSize, float(screen.x), float(screen.y));
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, m_Atlas.Texture());

    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(m_Vertices) * sizeof(Vertex), m_Vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_Vertices.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    m_Vertices.clear();
}

} // namespace Drovik::Engine::Ui
