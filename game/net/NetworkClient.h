#pragma once

#include "engine/scene/Component.h"
#include "game/net/native/RakNetClient.h"

namespace Drovik::Network {

/// The client's one connection to a game server, reached as `Game::Network()`. It dispatches what has arrived once a
/// frame. Sending doesn't look at `State`, and does nothing while there is no native client.
class NetworkClient final : public Engine::Component {
public:
    /// Of this client, as the login reports it.
    static constexpr int32_t Version = 50;
    static constexpr float StreamDistance = 300; ///< metres

    /// `Connecting` once loading has finished, and `Connected` from the join request on, whatever happens later.
    NetworkState State() const { return m_State; }
    const std::string& NickName() const { return m_NickName; }

    /// Tries again for as long as the server is unreachable or full. An empty password is none.
    Engine::Task<> Connect(std::string host, uint16_t port, std::string password, std::string nickName);
    /// `time` is in unscaled seconds.
    Engine::Task<> DelayedConnect(std::string host, uint16_t port, std::string password, std::string nickName,
                                  float time);

    void SendPacket(const PacketData& packet, PacketPriority priority, PacketReliability reliability,
                    OrderingChannels channel = OrderingChannels::Default);
    void SendRPC(RPC_Type id, const PacketData& data, PacketPriority priority, PacketReliability reliability,
                 OrderingChannels channel = OrderingChannels::Default);
    void SendChatMessage(std::string_view text);
    void SendChatCommand(std::string_view text);

    /// Handles one received packet; throws what its handler throws.
    void Dispatch(std::span<const uint8_t> packet);

private:
    void OnCreate() override;
    void Update() override;
    void OnLoadingFinished();
    void OnApplicationQuit();

    Engine::Task<> SendRequest(std::string host);

    void OnAuthKey(PacketData& data);
    void OnConnectionSuccess(PacketData& data);
    void OnConnectionFailed();
    void OnServerFull();
    void OnConnectionEnded(std::string_view notice, uint32_t blockMilliseconds);

    std::unique_ptr<RakNetClient> m_RakNet;
    NetworkState m_State = NetworkState::None;
    std::string m_Host;
    uint16_t m_Port = 0;
    std::string m_Password;
    std::string m_NickName;
};

} // namespace Drovik::Network
