/*
 * Edits one line of text from SDL events and paints it with Pango and Cairo into a strip along the
 * window's lower edge. The prompt owns the text and the status; its view changes both through a
 * reference and draws in the page phase. Once the status has left Visible it stays as it is.
 * Without a window there is no view, and the prompt is canceled from the start.
 */
#include "engine/platform/TextPrompt.h"

#include "engine/platform/DeviceEvents.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenImage.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"

#include <pango/pangocairo.h>

namespace Drovik::Engine {

class TextPrompt::View final : public Trackable, private EventReceiver {
public:
    explicit View(TextPrompt& prompt) : m_Prompt(prompt) {
        Scene::Current().On(Phase::DrawPage).Subscribe(*this, &View::Draw);
    }

private:
    static constexpr int Height = 48, Margin = 16; ///< pixels

    bool WantsText() const override { return true; }

    // Events that arrive after the prompt has ended are ignored, so typing later in the same frame
    // can't change a confirmed text.
    void Receive(const SDL_Event& event) override {
        if (m_Prompt.m_Status != Status::Visible)
            return;
        if (event.type == SDL_TEXTINPUT)
            m_Prompt.m_Text += event.text.text;
        else if (event.type == SDL_KEYDOWN)
            Press(event.key.keysym.sym);
        else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN)
            m_Prompt.m_Status = Status::Canceled;
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            m_Prompt.m_Status = Status::LostFocus;
    }

    // Backspace cuts at the start of the last UTF-8 character: "né" takes three bytes, é begins at
    // byte 1, and resizing to 1 leaves "n". For an empty text the search gives null and nothing
    // happens.
    void Press(SDL_Keycode key) {
        std::string& text = m_Prompt.m_Text;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            m_Prompt.m_Status = Status::Done;
        else if (key == SDLK_ESCAPE)
            m_Prompt.m_Status = Status::Canceled;
        else if (const char* last = g_utf8_find_prev_char(text.data(), text.data() + text.size());
                 last && key == SDLK_BACKSPACE)
            text.resize(last - text.data());
    }

    void Draw() {
        const glm::ivec2 screen = Screen::Size();
        // Text and width decide whether to paint again; a new height only moves the strip. The bar
        // at the end makes the first key differ from the empty m_Shown, so the first call paints.
        if (auto shown = std::pair(m_Prompt.m_Text + "▏", screen.x); shown != m_Shown) {
            m_Shown = std::move(shown);
            Paint(m_Shown.first, m_Shown.second);
        }
        m_Image.Draw({0, screen.y - Height});
    }

    void Paint(const std::string& text, int width) {
        // ARGB32 holds premultiplied 32-bit values, which lie in memory as B, G, R, A on a
        // little-endian machine, as Upload takes them.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, Height);
        cairo_t* canvas = cairo_create(surface);
        cairo_set_source_rgb(canvas, 0.96, 0.96, 0.97);
        cairo_paint(canvas);

        PangoLayout* layout = pango_cairo_create_layout(canvas);
        PangoFontDescription* font = pango_font_description_from_string("Sans 20px");
        pango_layout_set_font_description(layout, font);
        // Keeps a text with line breaks on one line.
        pango_layout_set_single_paragraph_mode(layout, true);
        pango_layout_set_text(layout, text.c_str(), -1);
        glm::ivec2 size;
        // In a width of 1280, a text 200 wide starts at min(16, 1064) = 16. One of 1400 starts at
        // min(16, -136) = -136 and so ends at 1264, a margin from the edge.
        pango_layout_get_pixel_size(layout, &size.x, &size.y);
        // A long line slides left, so that its end stays in view.
        cairo_move_to(canvas, std::min(Margin, width - Margin - size.x), (Height - size.y) / 2.0);
        cairo_set_source_rgb(canvas, 0.08, 0.09, 0.12);
        pango_cairo_show_layout(canvas, layout);

        // Finishes pending drawing before the memory is read directly. The surface owns that
        // memory, so it is destroyed after the upload.
        cairo_surface_flush(surface);
        m_Image.Upload(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)), {width, Height},
                       cairo_image_surface_get_stride(surface) / static_cast<int>(sizeof(uint32_t)));
        pango_font_description_free(font);
        g_object_unref(layout);
        cairo_destroy(canvas);
        cairo_surface_destroy(surface);
    }

    TextPrompt& m_Prompt;
    ScreenImage m_Image;
    std::pair<std::string, int> m_Shown; ///< text and width
};

TextPrompt::TextPrompt(std::string text) : m_Text(std::move(text)) {
    if (Window::Current())
        m_View = std::make_unique<View>(*this);
    else
        m_Status = Status::Canceled;
}

// Defined here because deleting m_View needs the complete View.
TextPrompt::~TextPrompt() = default;

} // namespace Drovik::Engine
