#include "game/webview/OnScreenControls.h"

#include "engine/scene/SceneObject.h"
#include "game/webview/TextMessage.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

/// The page reports half the travel that it means.
constexpr float TouchMoveScale = 2;

template <class Kind>
void AddCreateMessage(std::string_view name, Engine::Ref<OnScreenControls> controls) {
    WebViewSystem::AddMessageEvent(
        name, [controls](const Json& message) { controls->Create<Kind>(Read<std::string>(message, "controlPath")); });
}

} // namespace

template <class Kind>
void OnScreenControls::Create(std::string_view path) {
    if (Find(path))
        return;
    Engine::SceneObject& holder = Engine::SceneObject::Create(std::string(path), &Object());
    Kind& control = holder.Add<Kind>();
    control.SetPath(std::string(path));
    m_Controls.insert_or_assign(std::string(path), Engine::Ref<OnWebViewScreenControl>(&control));
}

template void OnScreenControls::Create<OnWebViewScreenButton>(std::string_view);
template void OnScreenControls::Create<OnWebViewScreenStick>(std::string_view);
template void OnScreenControls::Create<OnWebViewScreenTouchPad>(std::string_view);

void OnScreenControls::Start() {
    const Engine::Ref<OnScreenControls> self(this);
    AddCreateMessage<OnWebViewScreenButton>("onScreenButtonCreate", self);
    AddCreateMessage<OnWebViewScreenStick>("onScreenJoystickCreate", self);
    AddCreateMessage<OnWebViewScreenTouchPad>("onScreenTouchPadCreate", self);
    WebViewSystem::AddTextMessageEvent("onScreenControlTouchStart",
                                       [self](TextMessage message) { self->TouchStart(message.Text(1)); });
    WebViewSystem::AddTextMessageEvent("onScreenControlTouchMove", [self](TextMessage message) {
        self->TouchMove(message.Text(1), {message.Number(2), message.Number(3)});
    });
    WebViewSystem::AddTextMessageEvent("onScreenControlTouchEnd",
                                       [self](TextMessage message) { self->TouchEnd(message.Text(1)); });
    WebViewSystem::AddTextMessageEvent(
        "onScreenControlSetValue", [self](TextMessage message) { self->SetValue(message.Text(1), message.Number(2)); });
    WebViewSystem::AddMessageEvent("onScreenControlRemove", [self](const Json& message) {
        self->Remove(Read<std::string>(message, "controlPath"));
    });
}

void OnScreenControls::TouchStart(std::string_view path) {
    if (OnWebViewScreenControl* control = Find(path))
        control->OnTouchStart();
}

void OnScreenControls::TouchMove(std::string_view path, const Vector2& delta) {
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
    if (OnWebViewScreenControl* control = found->second.Get()) {
        control->SetEnabled(false); // lets go of its device control now, not when the frame ends
        control->Object().Destroy();
    }
    m_Controls.erase(found);
}

OnWebViewScreenControl* OnScreenControls::Find(std::string_view path) const {
    const auto found = m_Controls.find(path);
    return found != m_Controls.end() && found->second ? found->second.Get() : nullptr;
}

} // namespace Drovik
