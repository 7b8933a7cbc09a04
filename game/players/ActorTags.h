#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace Drovik::Entities {
class Actor;
}

namespace Drovik::Players {

/// The tag over an actor's head: a remote player's name and id, the health and armour bars, a chat bubble for a while,
/// and a microphone while its player talks. It shows near what the camera follows and when nothing stands in between.
/// Its elements are pooled under `UI::Root()` and are moved by a transform only. Main thread only.
class ActorTags final : public Engine::Component {
public:
    /// Where the tag template lives in the resources.
    static constexpr std::string_view TemplateAddress = "Assets/UI/Actor Tags/Template.json";
    static constexpr std::string_view MicrophoneAddress = "Assets/Textures/Common/HUD/Microphone.png";
    static constexpr float DrawDistance = 30;   ///< metres from the camera's target to the head
    static constexpr float AnchorHeight = 0.4f; ///< metres above the head
    static constexpr float VoiceHold = 0.5f;    ///< seconds that one voice packet keeps the microphone up

    /// Loads the template, after which tags appear. The HUD calls it when it starts.
    static Engine::Task<> SystemInitialize();

    explicit ActorTags(bool visible) : m_Visible(visible) {}

    /// `duration` is in milliseconds; the bubble shows within `drawDistance` metres of the camera's target, and its
    /// time runs only while it shows.
    void SetBubbleText(std::string message, const Color& color, float drawDistance, int32_t duration);
    void SetNameColor(const Color& color);
    void SetVisible(bool visible) { m_Visible = visible; }
    /// Shows the microphone until no call has come for `VoiceHold` seconds.
    void DrawVoiceChatIcon();
    void HideVoiceChatIcon();

    /// Null until the template has loaded and the tag has an element.
    const Engine::Ui::Element* VisualElement() const { return m_VisualElement.Get(); }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Places and fills the tag, once the camera is in place for the frame.
    void Draw();
    /// Takes an element from the pool once there is one, and finds its parts.
    bool HasElement();
    void SetUpName();
    /// Whether the tag should show, and where its anchor is in the main camera's viewport.
    bool IsInSight(Vector3& viewport) const;
    void Place(const Vector3& viewport);
    void UpdateBars() const;
    void UpdateBubble(const Vector3& anchor);
    Engine::Task<> ShowVoiceChatIcon();

    Engine::Ref<Engine::Ui::Element> m_VisualElement, m_Box, m_Health, m_Armour, m_VoiceChat;
    Engine::Ref<Engine::Ui::Label> m_NickName, m_BubbleText;
    bool m_Visible;
    Entities::Actor* m_Actor = nullptr; ///< on the same object, so it outlives the tag
    Vector3 m_ScreenPosition;
    std::optional<Color> m_NameColor; ///< set before the element came
    std::string m_Bubble;
    Color m_BubbleColor{1};
    float m_BubbleTextDrawDistance = 0; ///< metres
    float m_BubbleTextDuration = 0;     ///< seconds left
    double m_LastVoiceChatActive = 0;   ///< real seconds
    Engine::Asset<Engine::Ui::Bitmap> m_VoiceChatIcon;
    Engine::Task<> m_VoiceChatLoop;
};

} // namespace Drovik::Players
