/*
 * Runs the client's connection, from loading the native library to handing received packets to
 * their handlers. `Connect` only starts an attempt; its outcome arrives as a packet, which
 * `Update` fetches and `Dispatch` routes by type. An accepted connection is answered with the join
 * request, while a failed one or a full server leads back to `Connect` with the stored host, port,
 * password and name. `m_RakNet` stays null until loading has finished, so the code that uses it
 * checks it first.
 */
#include "game/net/NetworkClient.h"

#include "engine/async/Waits.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/Scene.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/core/Loader.h"
#include "game/net/CodePage.h"
#include "game/net/Protocol.h"
#include "game/net/rpc/RPCs.h"
#include "game/net/sync/SyncData.h"
#include "game/net/sync/SyncDispatch.h"
#include "game/players/PlayersPool.h"
#include "game/services/Utils.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/WheeledVehicle.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Network {
namespace {

using enum PacketType;
using enum PacketPriority;
using enum PacketReliability;

constexpr int PreRequestPort = 825;
constexpr float FullServerDelay = 1;   ///< seconds
constexpr uint32_t GoodbyeTime = 2000; ///< milliseconds

void Tell(std::string_view text) {
    WebViewSystem::AddChatMessage(text, WebViewSystem::NoticeColor);
}

void ConnectionRejected(PacketData& data) {
    // The other reasons pass without a notice to the player.
    if (ConnectionRejectReason{data.ReadByte()} == ConnectionRejectReason::BadNickName)
        Tell("Недоступный NickName. Возможно, он уже используется на сервере");
}

// A record for a vehicle that the pool doesn't have is dropped. The sender is unused, but belongs
// to the signature that `ReceiveSync` is given.
void OnUnoccupiedSync(const UnoccupiedSyncData& record, uint16_t /*sender*/) {
    if (auto* vehicle = Vehicles::VehiclesPool::Get(record.VehicleID))
        vehicle->OnReceiveUnoccupiedSync(record);
}

void OnTrailerSync(const TrailerSyncData& record, uint16_t /*sender*/) {
    if (auto* trailer = Vehicles::VehiclesPool::Get<Vehicles::WheeledVehicle>(record.TrailerID))
        trailer->OnReceiveTrailerSync(record);
}

} // namespace

void NetworkClient::OnCreate() {
    Game::SetNetwork(*this);
    Loader::OnLoadingFinished().Subscribe(*this, &NetworkClient::OnLoadingFinished);
    Engine::Scene::Current().OnQuit.Subscribe(*this, &NetworkClient::OnApplicationQuit);
}

void NetworkClient::OnLoadingFinished() {
    // Set before the library is loaded: should that throw, a waiting `Connect` still wakes up,
    // finds `m_RakNet` null and tells the player, instead of waiting forever.
    m_State = NetworkState::Connecting;
    RakNet::Native::Load(Config::Client().NetworkLibrary);
    m_RakNet = RakNetClient::Create();
    RPCs::Registration();
    // Added here and not in `RPCs::Registration`, as its handler is local to this file.
    RakNetClient::OnRPC(RPC_Type::ConnectionRejected).Add(ConnectionRejected);
}

void NetworkClient::OnApplicationQuit() {
    // Only a client that has sent its join request says goodbye.
    if (m_State == NetworkState::Connected)
        SendPacket(PacketData(ID_DISCONNECTION_NOTIFICATION), HIGH_PRIORITY, RELIABLE);
}

// The strings are taken by value because the coroutine outlives the call: references could dangle
// once it has been suspended.
Engine::Task<> NetworkClient::Connect(std::string host, uint16_t port, std::string password, std::string nickName) {
    // An automatic login gets here in the handler that also makes the native client, and the request may be answered
    // before that has run; so wait until it has been tried.
    co_await SendRequest(host);
    co_await Engine::WaitUntil([this] { return m_State != NetworkState::None; });
    if (!m_RakNet) {
        Tell("Не удалось загрузить сетевую библиотеку");
        co_return;
    }
    // Has to come before the moves below, which empty `host`.
    Tell(fmt::format("Подключение к {}:{}...", host, port));
    // Kept for the retries in `OnConnectionFailed` and `OnServerFull`; the name also goes into the
    // join request.
    m_Host = std::move(host);
    m_Port = port;
    m_Password = std::move(password);
    m_NickName = std::move(nickName);
    Players::PlayersPool::LocalPlayer().Object().SetName(m_NickName);
    if (!m_Password.empty())
        m_RakNet->SetPassword(m_Password);
    m_RakNet->Connect(m_Host, m_Port);
}

Engine::Task<> NetworkClient::DelayedConnect(std::string host, uint16_t port, std::string password,
                                             std::string nickName, float time) {
    co_await Utils::Delay(time);
    co_await Connect(std::move(host), port, std::move(password), std::move(nickName));
}

/// Announces us to the server's host over HTTP. Connecting goes on whatever comes of it.
Engine::Task<> NetworkClient::SendRequest(std::string host) {
    // A failure is only logged, so that `Connect`, which awaits this, goes on to the game port.
    try {
        Engine::HttpRequest request{.Address = fmt::format("http://{}:{}", host, PreRequestPort)};
        request.OnBody = [](std::string_view) {};
        co_await Utils::WebClient().Send(std::move(request));
    } catch (const std::exception& failure) {
        Log::Warning("Failed to send connection request: {}", failure.what());
    }
}

void NetworkClient::Update() {
    // Takes all packets that have arrived, not one a frame; an empty packet means that none is
    // left.
    while (m_RakNet) {
        const RakNet::Packet packet = m_RakNet->Receive();
        if (packet.Data().empty())
            break;
        // Gives the packet back even when its handler throws. The packets behind it then stay
        // queued.
        const ScopeExit release([&] { m_RakNet->DeallocatePacket(packet); });
        Dispatch(packet.Data());
    }
}

void NetworkClient::Dispatch(std::span<const uint8_t> packet) {
    PacketType type{};
    // Fills in `type` and leaves the reading position behind it. The bytes aren't copied and are
    // released after `Dispatch`, so no handler may keep `data` for later.
    PacketData data(packet, type, false);
    switch (type) {
    case ID_AUTH_KEY: return OnAuthKey(data);
    case ID_CONNECTION_REQUEST_ACCEPTED: return OnConnectionSuccess(data);
    case ID_CONNECTION_ATTEMPT_FAILED: return OnConnectionFailed();
    case ID_NO_FREE_INCOMING_CONNECTIONS: return OnServerFull();
    case ID_DISCONNECTION_NOTIFICATION: return OnConnectionEnded("Вы были отключены от сервера", GoodbyeTime);
    case ID_CONNECTION_LOST: return OnConnectionEnded("Потеряно соединение с сервером", 0);
    case ID_VEHICLE_SYNC:
        return ToRemotePlayer(data, SyncData::ReadDrivePacket, &Players::RemotePlayer::StoreDriveFullSyncData);
    case ID_PASSENGER_SYNC:
        return ToRemotePlayer(data, SyncData::ReadPassengerPacket, &Players::RemotePlayer::StorePassengerFullSyncData);
    case ID_UNOCCUPIED_SYNC: return ReceiveSync(data, SyncData::ReadUnoccupiedPacket, OnUnoccupiedSync);
    case ID_TRAILER_SYNC: return ReceiveSync(data, SyncData::ReadTrailerPacket, OnTrailerSync);
    case ID_PLAYER_SYNC:
        return ToRemotePlayer(data, SyncData::ReadOnFootPacket, &Players::RemotePlayer::StoreOnFootFullSyncData);
    case ID_AIM_SYNC:
        return ToRemotePlayer(data, SyncData::ReadAimPacket, &Players::RemotePlayer::UpdateAimFromSyncData);
    case ID_BULLET_SYNC: return ToRemotePlayer(data, SyncData::ReadBulletPacket, &Players::RemotePlayer::OnBulletSync);
    // The handler reads on from behind the 16-bit type.
    case ID_CUSTOM_RPC: return RakNetClient::OnCustomRPC(RPC_CustomType{data.ReadUInt16()}).Invoke(data);
    default: return;
    }
}

// The message is a length byte and then that many bytes, the last of which is dropped before the
// lookup.
void NetworkClient::OnAuthKey(PacketData& data) {
    std::vector<uint8_t> bytes = data.ReadBytes(data.ReadByte());
    if (!bytes.empty())
        bytes.pop_back(); // its terminator
    const std::string challenge = CodePage::Decode(std::string(bytes.begin(), bytes.end()));

    const auto& keys = Config::Client().AuthKeys;
    const auto found = keys.find(challenge);
    // A challenge without a configured answer is logged, and nothing is sent back.
    if (found == keys.end())
        return Log::Warning("{}", challenge);
    PacketData answer(ID_AUTH_KEY);
    answer.Write<uint8_t>(found->second);
    SendPacket(answer, HIGH_PRIORITY, RELIABLE);
}

void NetworkClient::OnConnectionSuccess(PacketData& data) {
    Tell("Подключились. Присоединение к игре...");
    // Skips the 8 bytes in front of the challenge.
    data.IgnoreBits(32 + 16 + 16);
    const uint32_t challenge = data.ReadUInt32();

    // The fields carry no names on the wire, so their order and widths are the format and must
    // stay as they are.
    PacketData join = PacketData::Create();
    join.Write(Protocol::Number);
    join.Write(Protocol::Mod);
    join.Write<uint8_t>(m_NickName);
    // The challenge goes back XORed: were the constant 0x0F, a challenge of 0xF0 would be sent as
    // 0xFF.
    join.Write(challenge ^ Config::Client().JoinConstant);
    join.Write<uint8_t>(Config::Client().ClientId);
    join.Write<uint8_t>(Protocol::Version);
    SendRPC(RPC_Type::ClientJoin, join, HIGH_PRIORITY, RELIABLE);
    // Set on sending, without waiting for the server to answer the join.
    m_State = NetworkState::Connected;
}

void NetworkClient::OnConnectionFailed() {
    Tell("Не удалось подключиться к серверу. Повторяем подключение...");
    // Starts over with the HTTP request, with no limit on the number of tries. The parameters are
    // copies, so `Connect` can move them back into these same members.
    Connect(m_Host, m_Port, m_Password, m_NickName);
}

void NetworkClient::OnServerFull() {
    Tell("На сервере нет свободных мест. Повторяем подключение...");
    // Unlike a failed attempt, this one waits for `FullServerDelay` first.
    DelayedConnect(m_Host, m_Port, m_Password, m_NickName, FullServerDelay);
}

// Disconnects but keeps the native client: `Update` still has to return the current packet to it
// after this handler, and a later `Connect` needs it. The time to block is 2000 ms when the server
// has closed the connection and 0 when it is already lost.
void NetworkClient::OnConnectionEnded(std::string_view notice, uint32_t blockMilliseconds) {
    Tell(notice);
    if (m_RakNet)
        m_RakNet->Disconnect(blockMilliseconds);
}

void NetworkClient::SendPacket(const PacketData& packet, PacketPriority priority, PacketReliability reliability,
                               OrderingChannels channel) {
    if (m_RakNet)
        m_RakNet->SendPacket(packet, priority, reliability, channel);
}

void NetworkClient::SendRPC(RPC_Type id, const PacketData& data, PacketPriority priority, PacketReliability reliability,
                            OrderingChannels channel) {
    if (m_RakNet)
        m_RakNet->SendRPC(id, data, priority, reliability, channel);
}

void NetworkClient::SendChatMessage(std::string_view text) {
    PacketData data = PacketData::Create();
    // With a one-byte length, text beyond 255 encoded bytes is cut off.
    data.Write<uint8_t>(text);
    SendRPC(RPC_Type::Chat, data, HIGH_PRIORITY, RELIABLE);
}

void NetworkClient::SendChatCommand(std::string_view text) {
    // Handled here and never sent. The match is exact, so "/quit now" goes to the server.
    if (text == "/q" || text == "/quit")
        return Engine::Scene::Current().Quit();
    PacketData data = PacketData::Create();
    // Has the four-byte length prefix, so a long command isn't cut as chat is.
    data.Write(text);
    SendRPC(RPC_Type::ServerCommand, data, HIGH_PRIORITY, RELIABLE);
}

} // namespace Drovik::Network
