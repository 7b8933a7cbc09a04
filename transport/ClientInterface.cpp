#include "transport/Client.h"
#include "transport/Interface.h"

using Drovik::Transport::Client;
using Drovik::Transport::Stream;

namespace {

Client& Of(void* handle) {
    return *static_cast<Client*>(handle);
}

} // namespace

void* GetRakClientInterface() {
    return Client::Create().release();
}

void DestroyRakClientInterface(void* client) {
    delete static_cast<Client*>(client);
}

void RakClientRegisterRPCs(void* client, RPC_Callback callback) {
    Of(client).SetCallback(callback);
}

void RakClientSetPassword(void* client, const char* password) {
    Of(client).SetPassword(password);
}

int32_t RakClientConnect(void* client, const char* host, uint16_t port) {
    Of(client).Connect(host, port);
    return true;
}

int32_t RakClientDisconnect(void* client, uint32_t blockMilliseconds) {
    Of(client).Disconnect(std::chrono::milliseconds(blockMilliseconds));
    return true;
}

int32_t RakClientReceive(void* client, NativePacket* packet) {
    *packet = Of(client).Receive();
    return packet->length > 0;
}

void RakClientDeallocatePacket(void*, void* packet) {
    Client::Release(packet);
}

// Every message leaves at once, so there is no queue for the priority to sort.

int32_t RakClientSendPacket(void* client, void* stream, int32_t, int32_t reliability, uint8_t channel) {
    return Of(client).SendPacket(*static_cast<Stream*>(stream), reliability, channel);
}

int32_t RakClientSendRPC(void* client, uint8_t id, void* stream, int32_t, int32_t reliability, uint8_t channel) {
    return Of(client).SendRPC(id, *static_cast<Stream*>(stream), reliability, channel);
}

void GetAuthKey(char* answer, const char*) {
    answer[0] = '\0';
}
