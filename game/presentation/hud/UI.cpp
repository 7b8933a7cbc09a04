#include "game/presentation/hud/UI.h"

#include "game/webview/TextMessage.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

Engine::Ref<UI> s_Instance;

void RegisterVirtualControlMessages() {
    WebViewSystem::AddMessageEvent("createVirtualButton", [](const Json& message) {
        UI::VirtualControls().CreateButton(Read<std::string>(message, "name"));
    });
    WebViewSystem::AddTextMessageEvent(
        "virtualControlTouchStart", [](TextMessage message) { UI::VirtualControls().OnTouchStart(message.Text(1)); });
    WebViewSystem::AddTextMessageEvent("virtualControlMove", [](TextMessage message) {
        UI::VirtualControls().OnTouchMove(message.Text(1), {message.Number(2), message.Number(3)});
    });
    WebViewSystem::AddTextMessageEvent("virtualControlTouchEnd",
                                       [](TextMessage message) { UI::VirtualControls().OnTouchEnd(message.Text(1)); });
}

} // namespace

VirtualControlsManager& UI::VirtualControls() {
    return *s_Instance->m_VirtualControls;
}

void UI::OnCreate() {
    s_Instance = this;
    Engine::SceneObject& controls = Engine::SceneObject::Create("Virtual Controls", &Object());
    controls.SetActive(false);
    m_VirtualControls = controls.Add<VirtualControlsManager>();
    RegisterVirtualControlMessages();
}

} // namespace Drovik
