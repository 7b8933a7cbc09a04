/*
 * Lets a web page drive on-screen controls that live as scene objects. `Start` registers the
 * handlers for the page's messages: JSON messages create and remove controls, while text messages
 * carry touches and values. Both kinds name a control by its path, which is the key in
 * `m_Controls`, and the call is passed on to the control found there. Messages for an unknown path
 * do nothing.
 */
#include "game/webview/OnScreenControls.h"

#include "engine/scene/SceneObject.h"
#include "game/webview/TextMessage.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

/// The page reports half the travel that it means.
constexpr float TouchMoveScale = 2;

/// The one that answers the page, from its start on.
Engine::Ref<OnScreenControls> s_Instance;

std::string ControlPath(const Json& message) {
    return Read<std::string>(message, "controlPath");
}

void CreateButton(const Json& message) {
    s_Instance->Create<OnWebViewScreenButton>(ControlPath(message));
}

void CreateStick(const Json& message) {
    s_Instance->Create<OnWebViewScreenStick>(ControlPath(message));
}

void CreateTouchPad(const Json& message) {
    s_Instance->Create<OnWebViewScreenTouchPad>(ControlPath(message));
}

void RemoveControl(const Json& message) {
    s_Instance->Remove(ControlPath(message));
}

} // namespace

template <class Kind>
void OnScreenControls::Create(std::string_view path) {
    // A repeated request keeps the live control, even if it asks for another kind; the page has to
    // remove the old one first.
    if (Find(path))
        return;
    // The control gets a child object of its own, so that `Remove` can destroy it without touching
    // the others.
    Engine::SceneObject& holder = Engine::SceneObject::Create(std::string(path), &Object());
    Kind& control = holder.Add<Kind>();
    control.SetPath(std::string(path));
    // `Find` also fails for an entry whose control has been destroyed, so the path may still be in
    // the map. Assigning replaces that dead reference, where a plain insert would keep it.
    m_Controls.insert_or_assign(std::string(path), Engine::Ref<OnWebViewScreenControl>(&control));
}

// The template's body is in this source file, so other files can link only against the kinds that
// are instantiated here.
template void OnScreenControls::Create<OnWebViewScreenButton>(std::string_view);
template void OnScreenControls::Create<OnWebViewScreenStick>(std::string_view);
template void OnScreenControls::Create<OnWebViewScreenTouchPad>(std::string_view);

void OnScreenControls::Start() {
    // Set before the handlers are registered, because they reach the component through it.
    s_Instance = this;
    WebViewSystem::AddMessageEvent("onScreenButtonCreate", CreateButton);
    WebViewSystem::AddMessageEvent("onScreenJoystickCreate", CreateStick);
    WebViewSystem::AddMessageEvent("onScreenTouchPadCreate", CreateTouchPad);
    WebViewSystem::AddTextMessageEvent("onScreenControlTouchStart",
                                       [](TextMessage message) { s_Instance->TouchStart(message.Text(1)); });
    // Field 1 is the path in these text messages; the numbers follow from field 2, here the two
    // parts of the movement.
    WebViewSystem::AddTextMessageEvent("onScreenControlTouchMove", [](TextMessage message) {
        s_Instance->TouchMove(message.Text(1), {message.Number(2), message.Number(3)});
    });
    WebViewSystem::AddTextMessageEvent("onScreenControlTouchEnd",
                                       [](TextMessage message) { s_Instance->TouchEnd(message.Text(1)); });
    WebViewSystem::AddTextMessageEvent("onScreenControlSetValue", [](TextMessage message) {
        s_Instance->SetValue(message.Text(1), message.Number(2));
    });
    WebViewSystem::AddMessageEvent("onScreenControlRemove", RemoveControl);
}

void OnScreenControls::TouchStart(std::string_view path) {
    if (OnWebViewScreenControl* control = Find(path))
        control->OnTouchStart();
}

void OnScreenControls::TouchMove(std::string_view path, const Vector2& delta) {
    // A reported movement of (3, -4) reaches the control as (6, -8).
    if (OnWebViewScreenControl* control = Find(path))
        control->OnTouchMove(delta * TouchMoveScale);
}

void OnScreenControls::TouchEnd(std::string_view path) {
    if (OnWebViewScreenControl* control = Find(path))
        control->OnTouchEnd();
}

void OnScreenControls::SetValue(std::string_view path, float value) {
    if (OnWebViewScreenControl* control = Find(path))
        control->SetValue(value);
}

void OnScreenControls::Remove(std::string_view path) {
    const auto found = m_Controls.find(path);
    if (found == m_Controls.end())
        return;
    // The control may already be gone, in which case just its entry is left to erase.
    if (OnWebViewScreenControl* control = found->second.Get()) {
        control->SetEnabled(false); // lets go of its device control now, not when the frame ends
        control->Object().Destroy();
    }
    // Frees the path at once, so a create message in the same frame gets a new control while the
    // old object is still waiting to be destroyed.
    m_Controls.erase(found);
}

OnWebViewScreenControl* OnScreenControls::Find(std::string_view path) const {
    const auto found = m_Controls.find(path);
    // A missing entry and a reference to a destroyed control both give null, so callers need a
    // single check.
    return found != m_Controls.end() && found->second ? found->second.Get() : nullptr;
}

} // namespace Drovik
