#pragma once

#include "engine/ui/Bitmap.h"

#include <cairo.h>
#include <glib-object.h>

// Not for use outside this folder.
namespace Drovik::Engine::Ui {

template <class T>
using GObjectPtr = std::unique_ptr<T, decltype([](T* object) { g_object_unref(object); })>;

/// A Cairo context that draws into a bitmap.
class Pen {
public:
    explicit Pen(Bitmap& bitmap) {
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.Pixels.data()),
                                                CAIRO_FORMAT_ARGB32, bitmap.Size.x, bitmap.Size.y, bitmap.Size.x * 4);
        m_Context = cairo_create(surface);
        cairo_surface_destroy(surface);
    }
    ~Pen() { cairo_destroy(m_Context); }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    operator cairo_t*() const { return m_Context; }
    void SetColor(const Color& color) const { cairo_set_source_rgba(m_Context, color.r, color.g, color.b, color.a); }

private:
    cairo_t* m_Context;
};

} // namespace Drovik::Engine::Ui
