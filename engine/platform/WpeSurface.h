#pragma once

// Inside the platform layer only.

#include "engine/platform/DeviceEvents.h"
#include "engine/platform/ScreenImage.h"

#include <wpe/fdo.h>
#include <wpe/webkit.h>

#include <functional>

namespace Drovik::Engine {

/// The web view's side towards the window: its picture comes in here, and keys and pointers go out.
class WpeSurface final : private EventReceiver {
public:
    explicit WpeSurface(std::function<void(bool focused)> onTextFocus);
    /// The web view must be gone by now.
    ~WpeSurface();

    /// For constructing the web view, which takes it over.
    WebKitWebViewBackend* CreateBackend();
    WebKitInputMethodContext* InputMethod() const { return m_InputMethod; }

    void SetTextFocus(bool focused);
    /// WebKit hands the page a key or a piece of text only once it has answered the one before, which a frame sees
    /// once. So a frame's typing goes as one piece, after the keys and pointers that came before it and before those
    /// that come after: typing neither lags behind nor lets a click overtake the end of a name.
    void SendTyped();
    /// Also lets the page paint its next picture, so it never runs faster than the game.
    void Draw();

private:
    void Receive(const SDL_Event& event) override;
    bool WantsText() const override { return m_TextFocus; }

    void TakePicture(wpe_fdo_shm_exported_buffer* buffer);
    void SendKey(const SDL_KeyboardEvent& event);
    void SendButton(const SDL_MouseButtonEvent& event);
    void SendWheel(const SDL_MouseWheelEvent& event);
    void SendTouch(const SDL_TouchFingerEvent& event);

    std::function<void(bool)> m_OnTextFocus;
    wpe_view_backend_exportable_fdo* m_Exportable = nullptr;
    wpe_view_backend* m_Backend = nullptr;
    WebKitInputMethodContext* m_InputMethod = nullptr;
    ScreenImage m_Image;
    glm::ivec2 m_Size;
    glm::ivec2 m_Pointer{0, 0};
    uint32_t m_HeldButtons = 0; ///< as modifier bits
    std::vector<wpe_input_touch_event_raw> m_Fingers;
    bool m_FramePending = false;
    bool m_TextFocus = false;
    std::string m_Typed; ///< since the last event that went to the page
};

} // namespace Drovik::Engine
