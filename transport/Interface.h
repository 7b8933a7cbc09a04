#pragma once

#include <cstdint>

// The C interface of the network library; docs/protocol.md describes what it puts on the wire.
// Booleans are 32-bit integers. A client and its streams belong to one thread.

#pragma GCC visibility push(default)
extern "C" {

struct NativePacket {
    void* packet; ///< to hand back to `RakClientDeallocatePacket`
    const uint8_t* data;
    uint32_t length; ///< 0 when no packet was waiting
};

using RPC_Callback = void (*)(uint8_t id, const uint8_t* data, uint32_t lengthInBits);

/// Null if no socket can be opened.
void* GetRakClientInterface();
void DestroyRakClientInterface(void* client);
void RakClientRegisterRPCs(void* client, RPC_Callback callback);
void RakClientSetPassword(void* client, const char* password);
/// The outcome arrives as a packet: 29, 31 or 34.
int32_t RakClientConnect(void* client, const char* host, uint16_t port);
/// Waits at most `blockMilliseconds` for the server to confirm what was sent.
int32_t RakClientDisconnect(void* client, uint32_t blockMilliseconds);
/// The RPCs that came before the packet go to the callback first.
int32_t RakClientReceive(void* client, NativePacket* packet);
void RakClientDeallocatePacket(void* client, void* packet);
int32_t RakClientSendPacket(void* client, void* stream, int32_t priority, int32_t reliability, uint8_t channel);
int32_t RakClientSendRPC(void* client, uint8_t id, void* stream, int32_t priority, int32_t reliability,
                         uint8_t channel);

/// A stream is released with `free`.
void* CreateBitStream();
void* CreateBitStreamWithData(const uint8_t* data, uint32_t length, int32_t copy);

void BS_WriteBool(void* stream, int32_t value);
void BS_WriteChar(void* stream, char value);
void BS_WriteByte(void* stream, uint8_t value);
void BS_WriteUInt16(void* stream, uint16_t value);
void BS_WriteInt32(void* stream, int32_t value);
void BS_WriteUInt32(void* stream, uint32_t value);
void BS_WriteFloat(void* stream, float value);
void BS_WriteBits(void* stream, const uint8_t* bytes, int32_t bitCount);

int32_t BS_ReadBool(void* stream, int32_t* value);
int32_t BS_ReadByte(void* stream, uint8_t* value);
int32_t BS_ReadUInt16(void* stream, uint16_t* value);
int32_t BS_ReadInt32(void* stream, int32_t* value);
int32_t BS_ReadUInt32(void* stream, uint32_t* value);
int32_t BS_ReadFloat(void* stream, float* value);
int32_t BS_ReadBits(void* stream, uint8_t* bytes, int32_t bitCount);
int32_t BS_ReadNormQuat(void* stream, float* w, float* x, float* y, float* z);
int32_t BS_ReadVector(void* stream, float* x, float* y, float* z);
void BS_IgnoreBits(void* stream, int32_t bitCount);
/// Zero-terminated when shorter than `maxLength`.
void BS_DecodeString(char* output, int32_t maxLength, void* stream);
int32_t BS_GetNumberOfUnreadBits(void* stream);
int32_t BS_GetNumberOfBitsUsed(void* stream);

/// This library holds no keys (they are in the client's configuration), so the answer is always empty.
void GetAuthKey(char* answer, const char* challenge);
}
#pragma GCC visibility pop
