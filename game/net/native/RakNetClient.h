#pragma once

#include "game/net/PacketData.h"

#include <functional>
#include <list>

namespace Drovik::Network {

using CallbackRPC = std::function<void(PacketData&)>;

namespace RakNet {

/// The handlers of one RPC. They run in the order they were added, on the same stream, until one throws.
class RPCHandlers {
public:
    void Add(CallbackRPC handler) { m_Handlers.push_back(std::move(handler)); }
    void Invoke(PacketData& data) const;

private:
    std::list<CallbackRPC> m_Handlers;
};

/// A received packet. Its bytes are the library's until it goes back to `DeallocatePacket`.
struct Packet {
    /// Empty when no packet was waiting.
    std::span<const uint8_t> Data() const { return {Native.data, Native.length}; }

    NativePacket Native;
};

/// Owns one client of the network library, and holds the tables through which RPCs are dispatched. Main thread only.
class RakNetClient {
public:
    /// Throws if the library can't make a client.
    static std::unique_ptr<RakNetClient> Create();
    ~RakNetClient();
    RakNetClient(const RakNetClient&) = delete;
    RakNetClient& operator=(const RakNetClient&) = delete;

    /// These throw for an id beyond the table: 255, and custom ids from 64.
    static RPCHandlers& OnRPC(RPC_Type id);
    static RPCHandlers& OnCustomRPC(RPC_CustomType id);

    /// What the library calls for each RPC, from inside `Receive`. A handler's failure is logged.
    static void OnInternalRPC(uint8_t id, const uint8_t* data, uint32_t lengthInBits) noexcept;

    void SetPassword(const std::string& password);
    bool Connect(const std::string& host, uint16_t port);
    bool Disconnect(uint32_t blockMilliseconds);

    Packet Receive();
    void DeallocatePacket(const Packet& packet);

    bool SendPacket(const PacketData& data, PacketPriority priority, PacketReliability reliability,
                    OrderingChannels channel);
    bool SendRPC(RPC_Type id, const PacketData& data, PacketPriority priority, PacketReliability reliability,
                 OrderingChannels channel);

private:
    explicit RakNetClient(void* handle) : m_Handle(handle) {}

    const Native& m_Api = Native::Api();
    void* m_Handle;
};

} // namespace RakNet

using RakNet::RakNetClient;

} // namespace Drovik::Network
