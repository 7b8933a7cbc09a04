/*
 * Gives an actor a tag on the screen and updates it in each frame's camera phase. `Draw` first
 * makes sure of an element, then tests whether the head can be seen, and only then places the tag
 * and refreshes its bars and bubble. Texts and colours are also kept in members, so they can be
 * set before an element exists; `HasElement` copies them over when it gets one. The microphone
 * runs apart from this, as a task that watches the time of the last voice call. In the end the
 * element is reset and goes back to the shared pool.
 */
#include "game/players/ActorTags.h"

#include "engine/async/Waits.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLocal.h"
#include "engine/ui/Template.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/core/Loader.h"
#include "game/players/RemotePlayer.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/presentation/hud/UI.h"
#include "game/services/TagParser.h"
#include "game/services/Utils.h"

namespace Drovik::Players {
namespace {

using Engine::Ui::Element;

/// Elements made from the template, and those given back. A tag that is given back comes out again as the template
/// made it. Each is hidden until its tag has placed it.
struct TagPool {
    static constexpr size_t MaxKept = 256;

    // Null until the template has loaded, unless a kept element is left; callers try again later.
    Element* Take() {
        while (!Kept.empty()) {
            const Engine::Ref<Element> element = Kept.back();
            Kept.pop_back();
            // An element may have been destroyed while it was kept; its reference is then empty
            // and is skipped.
            if (element)
                return element.Get();
        }
        if (!Template)
            return nullptr;
        Element& element = Template->Instantiate(UI::Root());
        element.Visible = false;
        return &element;
    }

    void Return(Element& element) {
        // A full pool destroys the element instead, so a crowd that has left doesn't hold its
        // elements for good.
        if (Kept.size() >= MaxKept)
            return element.Remove();
        element.Visible = false;
        Kept.emplace_back(element);
    }

    Engine::Asset<Engine::Ui::Template> Template;
    std::vector<Engine::Ref<Element>> Kept;
};

Engine::SceneLocal<TagPool> s_Pool;

/// The bar is the part's "Progress", and the part holds it.
Element* FindBar(Element& tag, std::string_view part) {
    Element* holder = tag.Find(part);
    return holder ? holder->Find("Progress") : nullptr;
}

float Percent(float value) {
    // NaN and infinity give an empty bar; 150 gives a full one.
    return std::isfinite(value) ? Math::Clamp(value, 0, 100) : 0;
}

} // namespace

Engine::Task<> ActorTags::SystemInitialize() {
    co_await Loader::WaitForLoadedCatalogs();
    s_Pool->Template = co_await Engine::Asset<Engine::Ui::Template>::Load(TemplateAddress);
}

void ActorTags::OnCreate() {
    m_Actor = Object().Get<Entities::Actor>();
    if (!m_Actor)
        throw Error("A tag belongs on an actor");
    // After the camera has moved and the head has turned to aim, so that the tag keeps to the head.
    Engine::Scene::Current().On(Engine::Phase::CameraRig).Subscribe(*this, &ActorTags::Draw);
    // May fail while the template is still loading; `Draw` tries again each frame.
    HasElement();
}

bool ActorTags::HasElement() {
    if (m_VisualElement)
        return true;
    Element* tag = s_Pool->Take();
    if (!tag)
        return false;
    m_VisualElement = tag;
    tag->Justify = Engine::Ui::Alignment::End; // it grows upwards from the anchor
    // The template may lack any of these parts, so each use checks its reference first.
    m_Box = tag->Find("Box");
    m_NickName = dynamic_cast<Engine::Ui::Label*>(tag->Find("NickName"));
    m_Health = FindBar(*tag, "Health");
    m_Armour = FindBar(*tag, "Armour");
    m_VoiceChat = tag->Find("Voice");
    m_BubbleText = dynamic_cast<Engine::Ui::Label*>(tag->Find("BubbleText"));
    SetUpName();
    if (m_BubbleText) {
        m_BubbleText->Text = m_Bubble;
        m_BubbleText->Style.Tint = m_BubbleColor;
    }
    if (m_VoiceChat)
        m_VoiceChat->Visible = bool(m_VoiceChatIcon);
    return true;
}

void ActorTags::SetUpName() {
    if (!m_NickName)
        return;
    const auto* player = dynamic_cast<const RemotePlayer*>(m_Actor);
    m_NickName->Visible = player != nullptr;
    m_NickName->Style.RichText = false; // a nickname is only text
    if (!player)
        return;
    m_NickName->Text = fmt::format("{0} ({1})", Object().Name(), player->ID());
    // A colour from `SetNameColor` goes before the player's own, even if it was set before the
    // element came.
    m_NickName->Style.Tint = m_NameColor.value_or(player->NameColor());
}

void ActorTags::SetBubbleText(std::string message, const Color& color, float drawDistance, int32_t duration) {
    m_Bubble = TagParser::ParseText(std::move(message));
    m_BubbleColor = color;
    m_BubbleTextDrawDistance = drawDistance;
    // 5000 becomes 5 seconds. A new message replaces the old one and starts the time afresh.
    m_BubbleTextDuration = static_cast<float>(duration) / 1000;
    if (m_BubbleText) {
        m_BubbleText->Text = m_Bubble;
        m_BubbleText->Style.Tint = color;
    }
}

void ActorTags::SetNameColor(const Color& color) {
    m_NameColor = color;
    if (m_NickName)
        m_NickName->Style.Tint = color;
}

void ActorTags::OnDisable() {
    // `Draw` returns early for an inactive tag, so it wouldn't hide the element itself.
    if (m_VisualElement)
        m_VisualElement->Visible = false;
}

void ActorTags::OnDestroy() {
    // The loop uses this object's members after each wait, so it has to stop before they go.
    m_VoiceChatLoop.Cancel();
    if (!m_VisualElement)
        return;
    // What this tag changed goes back to the template's values before another actor gets it.
    if (m_NickName) {
        m_NickName->Text.clear();
        m_NickName->Visible = true;
    }
    if (m_BubbleText) {
        m_BubbleText->Text.clear();
        m_BubbleText->Visible = false;
    }
    if (m_VoiceChat) {
        m_VoiceChat->Picture = nullptr;
        m_VoiceChat->Visible = false;
    }
    if (m_Armour && m_Armour->Parent())
        m_Armour->Parent()->Visible = true;
    m_VisualElement->Translate = {};
    s_Pool->Return(*m_VisualElement);
}

void ActorTags::Draw() {
    Vector3 viewport;
    if (!IsActive() || !HasElement())
        return;
    if (!IsInSight(viewport)) {
        // The bubble's time stands still too, as `UpdateBubble` isn't reached.
        m_VisualElement->Visible = false;
        return;
    }
    m_ScreenPosition = viewport;
    Place(viewport);
    UpdateBars();
    // Relies on `IsInSight` having found both the body and its head; neither is checked again
    // here.
    UpdateBubble(m_Actor->Controller()->BoneTransform(Bone::Head)->Position() + Math::Up * AnchorHeight);
}

bool ActorTags::IsInSight(Vector3& viewport) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    const Character* body = m_Actor->Controller();
    const Engine::SceneObject* head = body ? body->BoneTransform(Bone::Head) : nullptr;
    // These tests come before the ray, so tags that are hidden or too far away cost no raycast.
    if (!camera || !head || !m_Visible || !UI::DrawLabelStatus() ||
        !Vector3Ex::IsInRange(head->Position(), Game::MainCamera().TargetPosition(), DrawDistance))
        return false;

    // `way` isn't normalised: its length is the ray's reach, so what lies beyond the head doesn't
    // count.
    const Vector3 eye = camera->Object().Position(), way = head->Position() - eye;
    const Engine::Collider* own = body->Movement ? &body->Movement->Collider() : nullptr;
    const Engine::QueryFilter walls{Engine::MaskOf(LayerManager::Default), Engine::Triggers::Ignore,
                                    [own](const Engine::Collider& collider) { return &collider == own; }};
    if (Engine::Physics::Raycast(eye, way, Math::Length(way), walls))
        return false;

    viewport = camera->WorldToViewportPoint(head->Position() + Math::Up * AnchorHeight);
    // z is the depth before the camera. A point behind it could still give x and y that look
    // valid, so anything nearer than 1 is refused.
    return viewport.z >= 1;
}

void ActorTags::Place(const Vector3& viewport) {
    const Vector2 root = UI::Document().Size();
    const float boxWidth = m_Box ? m_Box->Size().x : m_VisualElement->Size().x;
    // Viewport y grows upwards and the interface's y downwards, hence the flip. On a 1920 by 1080
    // root, the point (0.5, 0.75) and a box 200 wide give x = 960 - 100 = 860 and y = 1080 - 810 =
    // 270.
    m_VisualElement->Translate = {root.x * viewport.x - boxWidth * 0.5f, root.y - root.y * viewport.y};
    m_VisualElement->Visible = true;
}

void ActorTags::UpdateBars() const {
    if (m_Health)
        m_Health->Width = Engine::Ui::Length::Percent(Percent(m_Actor->Health()));
    if (!m_Armour)
        return;
    const bool hasArmour = m_Actor->Armour() > 0;
    if (hasArmour)
        m_Armour->Width = Engine::Ui::Length::Percent(Percent(m_Actor->Armour()));
    // Without armour the whole row goes, not just the bar within it.
    if (Element* row = m_Armour->Parent())
        row->Visible = hasArmour;
}

void ActorTags::UpdateBubble(const Vector3& anchor) {
    if (!m_BubbleText)
        return;
    const bool shows = m_BubbleTextDuration > 0 &&
                       Vector3Ex::IsInRange(anchor, Game::MainCamera().TargetPosition(), m_BubbleTextDrawDistance);
    m_BubbleText->Visible = shows;
    // The last step may take this below zero, which also counts as over.
    if (shows)
        m_BubbleTextDuration -= Engine::Time::DeltaTime();
}

void ActorTags::DrawVoiceChatIcon() {
    m_LastVoiceChatActive = Engine::Time::Now(Engine::Clock::Real);
    // While the loop runs, a further call only moves the time on, and the loop sees it at its next
    // poll.
    if (!m_VoiceChatLoop.IsRunning())
        m_VoiceChatLoop = ShowVoiceChatIcon();
}

Engine::Task<> ActorTags::ShowVoiceChatIcon() {
    constexpr float Poll = 0.1f;
    m_VoiceChatIcon = co_await Engine::Asset<Engine::Ui::Bitmap>::Load(MicrophoneAddress);
    if (m_VoiceChat && m_VoiceChatIcon) {
        m_VoiceChat->Picture = m_VoiceChatIcon.Share();
        m_VoiceChat->Visible = true;
    }
    // The time is checked every 0.1 s, so the icon goes about 0.5 to 0.6 s after the last call.
    while (Engine::Time::Now(Engine::Clock::Real) < m_LastVoiceChatActive + VoiceHold)
        co_await Utils::Delay(Poll);
    HideVoiceChatIcon();
}

void ActorTags::HideVoiceChatIcon() {
    // Comes first, or a load still under way would bring the icon back after this call.
    m_VoiceChatLoop.Cancel();
    if (m_VoiceChat) {
        m_VoiceChat->Visible = false;
        m_VoiceChat->Picture = nullptr;
    }
    m_VoiceChatIcon = {};
}

} // namespace Drovik::Players
