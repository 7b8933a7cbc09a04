#pragma once

#include "engine/platform/GlProgram.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Element.h"

#include <memory>

namespace Drovik::Engine::Ui {

/// Draws a tree that has been laid out, as one batch of quads. Not for use outside this folder.
///
/// Everything that a first picture needs is made with it, so that a document made while loading costs nothing more
/// in the frame in which it first shows something: its atlas, which a software driver takes tens of milliseconds to
/// make, and the program, which all overlays share so that a driver that builds its code on its first draw does that
/// only once.
class Overlay {
public:
    Overlay();

    void Draw(Element& root, float density);

private:
    struct Vertex {
        Vector4 PlaceAndTexel;
        Color Tint;        ///< premultiplied
        Vector4 ClipPlace; ///< from the clipping box's middle, and that box's half size
        float ClipRadius;
    };

    /// What an element hands down to its children.
    struct Context {
        glm::mat3 ToScreen;
        float Opacity = 1;
        glm::mat3 ScreenToClip{0};
        Vector2 ClipHalfSize{1};
        float ClipRadius = 0;
    };

    /// The part of a quad that lies in the window: its corners as fractions of its size, and the pixels that its
    /// corners are kept within.
    struct Span {
        Vector2 From, To;
        Vector2 Min, Max;
    };

    void AddElement(Element& element, Context context);
    void AddQuad(const Context& context, const Vector2& corner, const Vector2& size, const Bitmap& bitmap,
                 const Color& tint = Color(1));
    /// Where the quad from `origin`, `extent` pixels along `axes`, meets the window; nothing if it shows nothing
    /// there. A turned quad is kept whole.
    std::optional<Span> OnScreen(const Vector2& origin, const Vector2& extent, const glm::mat2& axes) const;
    void Flush();

    /// The one of all overlays alive; main thread only, and they all belong to the one window.
    static std::shared_ptr<const GlProgram> SharedProgram();

    std::shared_ptr<const GlProgram> m_Program = SharedProgram();
    GLint m_ScreenSize = glGetUniformLocation(m_Program->Id(), "u_ScreenSize");
    GlBuffer m_Buffer;
    GlVertexArray m_VertexArray;
    Atlas m_Atlas;
    Bitmap m_White{{1, 1}};
    std::vector<Vertex> m_Vertices;
    float m_Density = 1;
    Vector2 m_Screen; ///< pixels, as of this picture
};

} // namespace Drovik::Engine::Ui
