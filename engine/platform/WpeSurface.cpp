/*
 * Connects a WPE web view with the window in both directions. The page's picture arrives in shared
 * memory, TakePicture uploads it, and Draw shows it and then tells the backend that the frame is
 * complete. SDL events come in through Receive and leave as WPE events, except typed characters in
 * a text field: those gather in m_Typed and go through the input method. m_TextFocus, which the
 * input method reports, decides between the two ways. CreateBackend hands the backend to the web
 * view, which must be destroyed before this object.
 */
#include "engine/platform/WpeSurface.h"

#include "engine/base/Error.h"
#include "engine/platform/Screen.h"

#include <wayland-server.h>
#include <wpe/unstable/fdo-shm.h>

namespace Drovik::Engine {
namespace {

void StartWpe() {
    // Runs once per process and keeps the outcome, so after a failure later calls throw again
    // without another attempt.
    static const bool started = wpe_loader_init("libWPEBackend-fdo-1.0.so.1") && wpe_fdo_initialize_shm();
    if (!started)
        throw Error("Could not start the web view's backend");
}

/// An input method is how a web view tells of text fields and takes composed text.
struct TextInput {
    // Must come first: GObject expects the parent at the start of the instance, and the casts
    // between the two pointers rely on it.
    WebKitInputMethodContext Base;
    // GObject zeroes new instances, so this is null until the surface sets itself, and null again
    // once the surface is gone.
    WpeSurface* Surface;
};

template <bool Focused>
void NotifyFocus(WebKitInputMethodContext* context) {
    if (WpeSurface* surface = reinterpret_cast<TextInput*>(context)->Surface)
        surface->SetTextFocus(Focused);
}

// Control or Meta makes a key a shortcut, while Shift and Alt don't. An arrow has no printable
// character and so doesn't count, but the space bar does.
bool TypesCharacter(const wpe_input_keyboard_event& key) {
    const bool isShortcut = key.modifiers & (wpe_input_keyboard_modifier_control | wpe_input_keyboard_modifier_meta);
    return !isShortcut && g_unichar_isprint(wpe_key_code_to_unicode(key.key_code));
}

/// Claims the keys that type a character: it arrives by itself, with the layout and dead keys applied.
gboolean FilterKey(WebKitInputMethodContext*, wpe_input_keyboard_event* key) {
    // Returning true tells WebKit that the input method has handled the key. SendKey holds such
    // keys back only while m_TextFocus is set; a press that went out before that is still caught
    // here, or its character could appear twice.
    return key->pressed && TypesCharacter(*key);
}

GType TextInputType() {
    const auto initClass = [](gpointer type, gpointer) {
        auto* methods = static_cast<WebKitInputMethodContextClass*>(type);
        methods->notify_focus_in = NotifyFocus<true>;
        methods->notify_focus_out = NotifyFocus<false>;
        methods->filter_key_event = FilterKey;
    };
    // A type name can be registered once per process, hence the static. The instance size is that
    // of TextInput, which makes room for Surface behind the parent.
    static const GType type =
        g_type_register_static_simple(WEBKIT_TYPE_INPUT_METHOD_CONTEXT, "DrovikTextInput",
                                      sizeof(WebKitInputMethodContextClass), initClass, sizeof(TextInput), nullptr, {});
    return type;
}

uint32_t KeySymbol(const SDL_Keysym& key) {
    static constexpr std::pair<SDL_Keycode, uint32_t> Named[]{
        {SDLK_RETURN, WPE_KEY_Return},   {SDLK_KP_ENTER, WPE_KEY_KP_Enter},   {SDLK_ESCAPE, WPE_KEY_Escape},
        {SDLK_TAB, WPE_KEY_Tab},         {SDLK_BACKSPACE, WPE_KEY_BackSpace}, {SDLK_DELETE, WPE_KEY_Delete},
        {SDLK_LEFT, WPE_KEY_Left},       {SDLK_RIGHT, WPE_KEY_Right},         {SDLK_UP, WPE_KEY_Up},
        {SDLK_DOWN, WPE_KEY_Down},       {SDLK_HOME, WPE_KEY_Home},           {SDLK_END, WPE_KEY_End},
        {SDLK_PAGEUP, WPE_KEY_Page_Up},  {SDLK_PAGEDOWN, WPE_KEY_Page_Down},  {SDLK_INSERT, WPE_KEY_Insert},
        {SDLK_LSHIFT, WPE_KEY_Shift_L},  {SDLK_RSHIFT, WPE_KEY_Shift_R},      {SDLK_LCTRL, WPE_KEY_Control_L},
        {SDLK_RCTRL, WPE_KEY_Control_R}, {SDLK_LALT, WPE_KEY_Alt_L},          {SDLK_RALT, WPE_KEY_Alt_R}};
    for (const auto& [code, symbol] : Named) {
        if (code == key.sym)
            return symbol;
    }
    // Both libraries number these keys consecutively: F5 is four past F1 in each.
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return WPE_KEY_F1 + (key.sym - SDLK_F1);
    // SDL sets the mask bit on keys that have no character. Those left over give 0, which SendKey
    // drops. Other codes are Unicode characters, so SDLK_a goes in as 'a'.
    return key.sym & SDLK_SCANCODE_MASK ? 0 : wpe_unicode_to_key_code(key.sym);
}

uint32_t Modifiers(int held) {
    return (held & KMOD_CTRL ? wpe_input_keyboard_modifier_control : 0) |
           (held & KMOD_SHIFT ? wpe_input_keyboard_modifier_shift : 0) |
           (held & KMOD_ALT ? wpe_input_keyboard_modifier_alt : 0) |
           (held & KMOD_GUI ? wpe_input_keyboard_modifier_meta : 0);
}

} // namespace

WpeSurface::WpeSurface(std::function<void(bool)> onTextFocus)
    : m_OnTextFocus(std::move(onTextFocus)), m_Size(Screen::Size()) {
    StartWpe();
    // Static, so that it outlives the exportables made with it. The surface travels as the data
    // pointer and comes back as the callback's first argument.
    static const wpe_view_backend_exportable_fdo_client Client{
        .export_shm_buffer = [](void* surface, wpe_fdo_shm_exported_buffer* buffer) {
            static_cast<WpeSurface*>(surface)->TakePicture(buffer);
        }};
    m_Exportable = wpe_view_backend_exportable_fdo_create(&Client, this, m_Size.x, m_Size.y);
    m_Backend = wpe_view_backend_exportable_fdo_get_view_backend(m_Exportable);
    // A page that counts as hidden may hold back its animations and painting.
    wpe_view_backend_add_activity_state(m_Backend, wpe_view_activity_state_visible | wpe_view_activity_state_focused |
                                                       wpe_view_activity_state_in_window);

    m_InputMethod = WEBKIT_INPUT_METHOD_CONTEXT(g_object_new(TextInputType(), nullptr));
    reinterpret_cast<TextInput*>(m_InputMethod)->Surface = this;
}

WpeSurface::~WpeSurface() {
    // Someone else may still hold a reference to the context. With null here, a late focus signal
    // does nothing instead of reaching a destroyed surface.
    reinterpret_cast<TextInput*>(m_InputMethod)->Surface = nullptr;
    g_object_unref(m_InputMethod);
}

WebKitWebViewBackend* WpeSurface::CreateBackend() {
    // Runs when the web view lets go of its backend. From then on m_Exportable and m_Backend are
    // dangling, which is why the destructor leaves them alone. A second call to CreateBackend
    // would lead to a second destroy.
    const auto destroy = [](gpointer exportable) {
        wpe_view_backend_exportable_fdo_destroy(static_cast<wpe_view_backend_exportable_fdo*>(exportable));
    };
    return webkit_web_view_backend_new(m_Backend, destroy, m_Exportable);
}

void WpeSurface::SetTextFocus(bool focused) {
    // Reports changes only. The new value is stored before the callback runs, so a nested call
    // already sees it.
    if (std::exchange(m_TextFocus, focused) != focused)
        m_OnTextFocus(focused);
}

void WpeSurface::Draw() {
    // The page hears of a size only when it changes. Until it has painted anew, its old picture is
    // drawn at the old size from the top left corner.
    if (std::exchange(m_Size, Screen::Size()) != Screen::Size())
        wpe_view_backend_dispatch_set_size(m_Backend, m_Size.x, m_Size.y);
    m_Image.Draw();
    // Answers a picture once: without a new one since the last call, there is nothing to complete.
    if (std::exchange(m_FramePending, false))
        wpe_view_backend_exportable_fdo_dispatch_frame_complete(m_Exportable);
}

void WpeSurface::TakePicture(wpe_fdo_shm_exported_buffer* buffer) {
    wl_shm_buffer* memory = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
    // Between begin and end, Wayland guards against the client shrinking the memory while it is
    // read. Releasing the buffer afterwards lets the page's side use it again, so the upload must
    // be done by then.
    wl_shm_buffer_begin_access(memory);
    m_Image.Upload(static_cast<const uint32_t*>(wl_shm_buffer_get_data(memory)),
                   {wl_shm_buffer_get_width(memory), wl_shm_buffer_get_height(memory)},
                   wl_shm_buffer_get_stride(memory) / static_cast<int>(sizeof(uint32_t)));
    wl_shm_buffer_end_access(memory);
    wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(m_Exportable, buffer);
    m_FramePending = true;
}

void WpeSurface::Receive(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        // Without a focused field the text is dropped, and the page gets the key events instead.
        if (m_TextFocus)
            m_Typed += event.text.text;
        return;
    }
    // Keys don't flush the typed text here: SendKey may leave a key out, and that one mustn't
    // split the piece.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        SendKey(event.key);
        return;
    }
    SendTyped(); // what was typed before it comes first
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        m_Pointer = {event.motion.x, event.motion.y};
        wpe_input_pointer_event motion{
            wpe_input_pointer_event_type_motion, event.motion.timestamp, m_Pointer.x, m_Pointer.y, 0, 0, m_HeldButtons};
        wpe_view_backend_dispatch_pointer_event(m_Backend, &motion);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: SendButton(event.button); break;
    case SDL_MOUSEWHEEL: SendWheel(event.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: SendTouch(event.tfinger); break;
    }
}

void WpeSurface::SendTyped() {
    // Text whose field has lost the focus in the meantime is thrown away, not kept for the next
    // field.
    if (!m_Typed.empty() && m_TextFocus)
        g_signal_emit_by_name(m_InputMethod, "committed", m_Typed.c_str());
    m_Typed.clear();
}

void WpeSurface::SendKey(const SDL_KeyboardEvent& event) {
    wpe_input_keyboard_event key{event.timestamp, KeySymbol(event.keysym), 0, event.state == SDL_PRESSED,
                                 Modifiers(event.keysym.mod)};
    // In a text field the keys that type are left out: their characters come as text.
    if (key.key_code == 0 || (m_TextFocus && TypesCharacter(key)))
        return;
    // After "ab" and Return, the page gets "ab" first. Otherwise Return could confirm a field that
    // still lacks its last letters.
    SendTyped();
    wpe_view_backend_dispatch_keyboard_event(m_Backend, &key);
}

void WpeSurface::SendButton(const SDL_MouseButtonEvent& event) {
    if (event.button > SDL_BUTTON_RIGHT)
        return;
    // SDL counts left, middle, right as 1, 2, 3, while here right is 2 and middle 3. The right
    // button's bit is therefore button1 shifted by one, the middle one's shifted by two.
    const uint32_t button = event.button == SDL_BUTTON_LEFT ? 1 : event.button == SDL_BUTTON_RIGHT ? 2 : 3;
    const uint32_t bit = wpe_input_pointer_modifier_button1 << (button - 1);
    const bool pressed = event.state == SDL_PRESSED;
    // Skips a press of a button that is already held and a release of one that isn't, such as when
    // the press went elsewhere. The toggle below relies on this.
    if (pressed == bool(m_HeldButtons & bit))
        return;
    m_HeldButtons ^= bit;
    // The buttons are those after the change: a press includes its own bit, a release no longer
    // does.
    wpe_input_pointer_event click{
        wpe_input_pointer_event_type_button,         event.timestamp, event.x, event.y, button, pressed,
        m_HeldButtons | Modifiers(SDL_GetModState())};
    wpe_view_backend_dispatch_pointer_event(m_Backend, &click);
}

void WpeSurface::SendWheel(const SDL_MouseWheelEvent& event) {
    constexpr double PixelsPerNotch = 60;
    // The 2D flag says that the event is the larger struct with both deltas, since only its base
    // is passed on; smooth marks the deltas as pixels.
    const auto type = static_cast<wpe_input_axis_event_type>(wpe_input_axis_event_type_mask_2d |
                                                             wpe_input_axis_event_type_motion_smooth);
    // One notch up gives +60 vertically, one notch to the right gives -60 horizontally: the two
    // axes differ in sign. The place is that of the last mouse motion.
    wpe_input_axis_2d_event wheel{
        {type, event.timestamp, m_Pointer.x, m_Pointer.y}, -event.x * PixelsPerNotch, event.y * PixelsPerNotch};
    wpe_view_backend_dispatch_axis_event(m_Backend, &wheel.base);
}

void WpeSurface::SendTouch(const SDL_TouchFingerEvent& event) {
    const auto type = event.type == SDL_FINGERDOWN ? wpe_input_touch_event_type_down
                      : event.type == SDL_FINGERUP ? wpe_input_touch_event_type_up
                                                   : wpe_input_touch_event_type_motion;
    // SDL's id has 64 bits and WPE's is an int. The mask keeps the low 31, so the result is never
    // negative.
    const auto id = static_cast<int>(event.fingerId & INT_MAX);
    // SDL gives fractions of the window: 0.5 in a width of 1280 is pixel 640.
    const glm::ivec2 position = Vector2(event.x, event.y) * Vector2(m_Size);

    // Every event lists all the fingers that are down; this one goes last.
    std::erase_if(m_Fingers, [&](const auto& finger) { return finger.id == id; });
    // The other fingers' own down events were sent earlier, so they now count as moving. If a
    // second finger lands, the list is the first as motion and the second as down.
    for (auto& finger : m_Fingers)
        finger.type = wpe_input_touch_event_type_motion;
    m_Fingers.push_back({type, event.timestamp, id, position.x, position.y});

    wpe_input_touch_event touch{m_Fingers.data(), m_Fingers.size(), type, id, event.timestamp};
    wpe_view_backend_dispatch_touch_event(m_Backend, &touch);
    // A lifted finger must still be listed in its own up event. It was pushed last, so this
    // removes that finger and no other.
    if (type == wpe_input_touch_event_type_up)
        m_Fingers.pop_back();
}

} // namespace Drovik::Engine
