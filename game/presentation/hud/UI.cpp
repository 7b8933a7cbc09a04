/*
 * Sets up the HUD's root and gives the rest of the game static access to it. OnCreate stores the
 * instance, creates the document and then the backdrop, virtual controls and minimap as child
 * objects, and finally registers the page's messages. The static functions all go through that one
 * instance, so the order in OnCreate matters.
 */
#include "game/presentation/hud/UI.h"

#include "game/core/Loader.h"
#include "game/players/ActorTags.h"
#include "game/presentation/hud/MiniMap.h"
#include "game/presentation/mapview/MapRendering.h"
#include "game/webview/TextMessage.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik {
namespace {

Engine::Ref<UI> s_Instance;

// Covers the whole root with one opaque colour, and shows or hides it as its object is switched on
// or off.
class Backdrop final : public Engine::Component {
    void OnCreate() override {
        m_Element = UI::Root().Add("Background");
        m_Element->Absolute = true;
        m_Element->Width = m_Element->Height = Engine::Ui::Length::Percent(100);
        m_Element->Box.Background = {0.08f, 0.11f, 0.2f, 1};
    }
    void OnEnable() override { m_Element->Visible = true; }
    void OnDisable() override { m_Element->Visible = false; }

    Engine::Ref<Engine::Ui::Element> m_Element;
};

void RegisterVirtualControlMessages() {
    WebViewSystem::AddMessageEvent("createVirtualButton", [](const Json& message) {
        UI::VirtualControls().CreateButton(Read<std::string>(message, "name"));
    });
    // Touch messages carry the control's name at index 1, and a move adds its two coordinates at 2
    // and 3.
    WebViewSystem::AddTextMessageEvent(
        "virtualControlTouchStart", [](TextMessage message) { UI::VirtualControls().OnTouchStart(message.Text(1)); });
    WebViewSystem::AddTextMessageEvent("virtualControlMove", [](TextMessage message) {
        UI::VirtualControls().OnTouchMove(message.Text(1), {message.Number(2), message.Number(3)});
    });
    WebViewSystem::AddTextMessageEvent("virtualControlTouchEnd",
                                       [](TextMessage message) { UI::VirtualControls().OnTouchEnd(message.Text(1)); });
}

} // namespace

Engine::Ui::Document& UI::Document() {
    return *s_Instance->m_Document;
}

Engine::SceneObject& UI::Background() {
    return *s_Instance->m_Background;
}

bool UI::DrawLabelStatus() {
    return s_Instance->m_DrawLabelStatus;
}

VirtualControlsManager& UI::VirtualControls() {
    return *s_Instance->m_VirtualControls;
}

Drovik::MiniMap& UI::MiniMap() {
    return *s_Instance->m_MiniMap;
}

void UI::SetHudStatus(bool status) {
    MiniMap().Object().SetActive(status);
}

void UI::OnCreate() {
    // Must come first, together with the document: Backdrop attaches itself through UI::Root(),
    // which reads both.
    s_Instance = this;
    m_Document = Object().Add<Engine::Ui::Document>(Height);
    m_Background = Engine::SceneObject::Create("Background", &Object());
    m_Background->Add<Backdrop>();

    Engine::SceneObject& controls = Engine::SceneObject::Create("Virtual Controls", &Object());
    controls.SetActive(false);
    m_VirtualControls = controls.Add<VirtualControlsManager>();

    Engine::SceneObject& miniMap = Engine::SceneObject::Create("MiniMap", &Object());
    // Switched off before the component is added, so the minimap stays hidden until
    // SetHudStatus(true).
    miniMap.SetActive(false);
    m_MiniMap = miniMap.Add<Drovik::MiniMap>();
    // Load is not awaited, so StartIfAsked doesn't wait for the minimap's pictures.
    Loader::OnLoadingFinished().Subscribe(*m_MiniMap, [] {
        MiniMap().Load();
        MapRendering::StartIfAsked();
    });

    Players::ActorTags::SystemInitialize();

    WebViewSystem::AddMessageEvent("setDrawLabelStatus", [](const Json& message) {
        s_Instance->m_DrawLabelStatus = Read<bool>(message, "status");
    });
    WebViewSystem::AddMessageEvent("setHudStatus",
                                   [](const Json& message) { SetHudStatus(Read<bool>(message, "status")); });
    RegisterVirtualControlMessages();
}

} // namespace Drovik
