#pragma once

#include "engine/base/Json.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "game/core/MainControls.h"

namespace Drovik {

class EngineInput;
class MainCamera;

namespace Network {
class NetworkClient;
}

/// The root of the game: it builds the shared services in order and drives those that aren't components.
class Game final : public Engine::Component {
public:
    /// Throws before the scene has one.
    static Game& Instance();
    static Network::NetworkClient& Network() { return *Instance().m_Network; }
    static void SetNetwork(Engine::Ref<Network::NetworkClient> network) { Instance().m_Network = network; }
    /// The parent of all that the world stream creates.
    static Engine::SceneObject& MapTransform();
    static MainControls& Controls() { return Instance().m_Controls; }
    static Drovik::MainCamera& MainCamera() { return *Instance().m_MainCamera; }
    static EngineInput& Input() { return *Instance().m_Input; }
    /// Our entry of the remote configuration; null until the loader has it.
    static Json& MainInfo() { return Instance().m_MainInfo; }
    static Engine::Event<>& OnScreenResize() { return Instance().m_OnScreenResize; }

    /// Warns the player, in the chat unless `SendWarningsInChat` is off.
    template <class... Args>
    static void SendWarning(fmt::format_string<Args...> format, Args&&... args) {
        Instance().Warn(fmt::format(format, std::forward<Args>(args)...));
    }

    /// A visible cursor belongs to the page, so it switches the play actions off.
    static void ChangeCursorVisible(bool visible, Engine::CursorLockMode lockMode);
    /// Called just before connecting.
    static void StartGame();

    bool SendWarningsInChat = true;

private:
    void OnCreate() override;
    void OnEnable() override { m_Controls.Enable(); }
    void OnDisable() override { m_Controls.Disable(); }
    void FixedUpdate() override;
    void Update() override;

    void CreateManagers();
    void OnLoadingFinished();
    void Warn(const std::string& text) const;

    MainControls m_Controls;
    Engine::Ref<Network::NetworkClient> m_Network;
    Engine::Ref<Drovik::MainCamera> m_MainCamera;
    Engine::Ref<EngineInput> m_Input;
    Json m_MainInfo;
    Engine::Event<> m_OnScreenResize;
    glm::ivec2 m_LastScreenSize{0, 0};
};

} // namespace Drovik
