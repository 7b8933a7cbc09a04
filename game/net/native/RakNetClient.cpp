/*
 * Wraps the library's client and routes what arrives. Ordinary packets are returned by `Receive`
 * and must go back through `DeallocatePacket`. RPCs instead come through `OnInternalRPC` while
 * `Receive` runs; it copies the payload and invokes the handlers found under the id. The handler
 * tables are static, so they belong to no single client.
 */
#include "game/net/native/RakNetClient.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Network::RakNet {
namespace {

Engine::SceneLocal<std::array<RPCHandlers, 255>> s_OnRPC;
Engine::SceneLocal<std::array<RPCHandlers, 64>> s_OnCustomRPC;

// The reference is to the table's own entry, so the same lookup serves for adding handlers and for
// invoking them.
RPCHandlers& Entry(std::span<RPCHandlers> table, size_t id, std::string_view kind) {
    if (id >= table.size())
        throw Error("There is no {} {}", kind, id);
    return table[id];
}

void LogFailure(const std::exception& failure) {
    // Only our own `Error` carries a stack trace; other exceptions are logged with an empty one.
    const auto* ours = dynamic_cast<const Error*>(&failure);
    Log::Write(Log::Type::Error, fmt::format("RPC Exception: {}: {}", TypeName(typeid(failure)), failure.what()),
               ours ? ours->StackTrace() : "");
}

} // namespace

// The handlers share one read position: each goes on where the one before it stopped. An exception
// leaves the loop, so the handlers after it don't run.
void RPCHandlers::Invoke(PacketData& data) const {
    for (const CallbackRPC& handler : m_Handlers)
        handler(data);
}

std::unique_ptr<RakNetClient> RakNetClient::Create() {
    void* handle = Native::Api().GetRakClientInterface();
    if (!handle)
        throw Error("RakNet.Client creation call failed");
    // The callback's signature has no room for a client pointer, which is why `OnInternalRPC` and
    // the tables it uses are static.
    Native::Api().RakClientRegisterRPCs(handle, OnInternalRPC);
    return std::unique_ptr<RakNetClient>(new RakNetClient(handle));
}

RakNetClient::~RakNetClient() {
    m_Api.DestroyRakClientInterface(m_Handle);
}

RPCHandlers& RakNetClient::OnRPC(RPC_Type id) {
    return Entry(*s_OnRPC, static_cast<size_t>(id), "RPC");
}

RPCHandlers& RakNetClient::OnCustomRPC(RPC_CustomType id) {
    return Entry(*s_OnCustomRPC, static_cast<size_t>(id), "custom RPC");
}

// The caller is the library's C interface, through which no exception may unwind. Those derived
// from `std::exception` are logged; anything else thrown would end the process through `noexcept`.
void RakNetClient::OnInternalRPC(uint8_t id, const uint8_t* data, uint32_t lengthInBits) noexcept {
    try {
        // Handlers get a byte more than a payload of whole bytes holds; it is a zero of ours, not the library's memory.
        std::vector<uint8_t> bytes(lengthInBits / 8 + 1);
        // Rounds the bits up to whole bytes. 12 bits copy 2 bytes into a buffer of 2; 16 bits copy
        // 2 into a buffer of 3, whose last stays zero; 0 bits copy none into a buffer of 1.
        std::copy_n(data, (size_t{lengthInBits} + 7) / 8, bytes.begin());
        // The stream takes its own copy, because a handler may keep a `PacketData` that shares it
        // after `bytes` is gone.
        PacketData payload(std::make_shared<BitStream>(bytes, true));
        OnRPC(RPC_Type{id}).Invoke(payload);
    } catch (const std::exception& failure) {
        LogFailure(failure);
    }
}

void RakNetClient::SetPassword(const std::string& password) {
    m_Api.RakClientSetPassword(m_Handle, password.c_str());
}

bool RakNetClient::Connect(const std::string& host, uint16_t port) {
    return m_Api.RakClientConnect(m_Handle, host.c_str(), port);
}

bool RakNetClient::Disconnect(uint32_t blockMilliseconds) {
    return m_Api.RakClientDisconnect(m_Handle, blockMilliseconds);
}

Packet RakNetClient::Receive() {
    Packet packet;
    m_Api.RakClientReceive(m_Handle, &packet.Native);
    return packet;
}

// Spans taken from `packet.Data()` dangle after this call, so read or copy the bytes first.
void RakNetClient::DeallocatePacket(const Packet& packet) {
    m_Api.RakClientDeallocatePacket(m_Handle, packet.Native.packet);
}

bool RakNetClient::SendPacket(const PacketData& data, PacketPriority priority, PacketReliability reliability,
                              OrderingChannels channel) {
    return m_Api.RakClientSendPacket(m_Handle, data.GetNativeHandle(), static_cast<int32_t>(priority),
                                     static_cast<int32_t>(reliability), static_cast<uint8_t>(channel));
}

bool RakNetClient::SendRPC(RPC_Type id, const PacketData& data, PacketPriority priority, PacketReliability reliability,
                           OrderingChannels channel) {
    return m_Api.RakClientSendRPC(m_Handle, static_cast<uint8_t>(id), data.GetNativeHandle(),
                                  static_cast<int32_t>(priority), static_cast<int32_t>(reliability),
                                  static_cast<uint8_t>(channel));
}

} // namespace Drovik::Network::RakNet
