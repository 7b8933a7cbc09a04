#pragma once

#include "engine/base/Files.h"

#include <cstdint>

namespace Drovik::Network::RakNet {

struct NativePacket {
    void* packet = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0; ///< 0 when no packet was waiting
};

/// The C interface of the network library, which is loaded at run time so that an operator can supply the one that
/// their servers use. Booleans are 32-bit integers. Main thread only.
struct Native {
    using RPC_Callback = void (*)(uint8_t id, const uint8_t* data, uint32_t lengthInBits);

    static constexpr std::string_view nativeLibrary = "RakNet";

    /// Loads the library at `path` or, if that is empty, the one of the usual name beside the program or on the
    /// system's search path. Throws if it is missing or incomplete. A library is never unloaded.
    static void Load(const Path& path = {});

    /// The library loaded last; the usual one if none was.
    static const Native& Api();

    void* (*GetRakClientInterface)();
    void (*DestroyRakClientInterface)(void* client);
    void (*RakClientRegisterRPCs)(void* client, RPC_Callback callback);
    void (*RakClientSetPassword)(void* client, const char* password);
    int32_t (*RakClientConnect)(void* client, const char* host, uint16_t port);
    int32_t (*RakClientDisconnect)(void* client, uint32_t blockMilliseconds);
    int32_t (*RakClientReceive)(void* client, NativePacket* packet);
    void (*RakClientDeallocatePacket)(void* client, void* packet);
    int32_t (*RakClientSendPacket)(void* client, void* stream, int32_t priority, int32_t reliability, uint8_t channel);
    int32_t (*RakClientSendRPC)(void* client, uint8_t id, void* stream, int32_t priority, int32_t reliability,
                                uint8_t channel);

    void* (*CreateBitStream)();
    void* (*CreateBitStreamWithData)(const uint8_t* data, uint32_t length, int32_t copy);
    void (*BS_WriteBool)(void*, int32_t);
    void (*BS_WriteChar)(void*, char);
    void (*BS_WriteByte)(void*, uint8_t);
    void (*BS_WriteUInt16)(void*, uint16_t);
    void (*BS_WriteInt32)(void*, int32_t);
    void (*BS_WriteUInt32)(void*, uint32_t);
    void (*BS_WriteFloat)(void*, float);
    void (*BS_WriteBits)(void*, const uint8_t*, int32_t bitCount);
    int32_t (*BS_ReadBool)(void*, int32_t*);
    int32_t (*BS_ReadByte)(void*, uint8_t*);
    int32_t (*BS_ReadUInt16)(void*, uint16_t*);
    int32_t (*BS_ReadInt32)(void*, int32_t*);
    int32_t (*BS_ReadUInt32)(void*, uint32_t*);
    int32_t (*BS_ReadFloat)(void*, float*);
    int32_t (*BS_ReadBits)(void*, uint8_t*, int32_t bitCount);
    int32_t (*BS_ReadNormQuat)(void*, float* w, float* x, float* y, float* z);
    int32_t (*BS_ReadVector)(void*, float* x, float* y, float* z);
    void (*BS_IgnoreBits)(void*, int32_t bitCount);
    void (*BS_DecodeString)(char* output, int32_t maxLength, void* stream);
    int32_t (*BS_GetNumberOfUnreadBits)(void*);
    int32_t (*BS_GetNumberOfBitsUsed)(void*);

    void (*GetAuthKey)(char* answer, const char* challenge);
};

} // namespace Drovik::Network::RakNet
