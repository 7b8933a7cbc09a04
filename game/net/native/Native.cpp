/*
 * Finds the network library, resolves its functions by name into one table and hands that table
 * out. `Load` may be called first with a chosen path; otherwise the first `Api` call loads the
 * usual library.
 */
#include "game/net/native/Native.h"

#include "engine/base/Error.h"

#include <dlfcn.h>

namespace Drovik::Network::RakNet {
namespace {

/// Not a `SceneLocal`: a library stays for the life of the process.
Native s_Api{};

Path UsualLibrary() {
    const Path name = fmt::format("lib{}.so", Native::nativeLibrary);
    const Path beside = Files::ExecutableFolder() / name;
    // A bare name without a slash makes `dlopen` search the system's path; the full path is used
    // only if the file is there.
    return exists(beside) ? beside : name;
}

} // namespace

void Native::Load(const Path& path) {
    const Path file = path.empty() ? UsualLibrary() : path;
    // `RTLD_NOW` resolves the library's own undefined functions here, so a missing one fails the
    // load and not some later call.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw Error("Could not load the network library {}: {}", file.string(), dlerror());

    const auto bind = [&]<class Function>(Function*& entry, const char* name) {
        entry = reinterpret_cast<Function*>(dlsym(library, name));
        if (!entry)
            throw Error("The network library {} has no function {}", file.string(), name);
    };
    // Filled apart from `s_Api` and copied at the end, so that a missing function throws and
    // leaves the table loaded earlier as it was.
    Native api{};
// One token names both the field and the exported symbol, so renaming a field in `Native` changes
// what is looked up.
#define BIND(name) bind(api.name, #name)
    BIND(GetRakClientInterface);
    BIND(DestroyRakClientInterface);
    BIND(RakClientRegisterRPCs);
    BIND(RakClientSetPassword);
    BIND(RakClientConnect);
    BIND(RakClientDisconnect);
    BIND(RakClientReceive);
    BIND(RakClientDeallocatePacket);
    BIND(RakClientSendPacket);
    BIND(RakClientSendRPC);
    BIND(CreateBitStream);
    BIND(CreateBitStreamWithData);
    BIND(BS_WriteBool);
    BIND(BS_WriteChar);
    BIND(BS_WriteByte);
    BIND(BS_WriteUInt16);
    BIND(BS_WriteInt32);
    BIND(BS_WriteUInt32);
    BIND(BS_WriteFloat);
    BIND(BS_WriteBits);
    BIND(BS_ReadBool);
    BIND(BS_ReadByte);
    BIND(BS_ReadUInt16);
    BIND(BS_ReadInt32);
    BIND(BS_ReadUInt32);
    BIND(BS_ReadFloat);
    BIND(BS_ReadBits);
    BIND(BS_ReadNormQuat);
    BIND(BS_ReadVector);
    BIND(BS_IgnoreBits);
    BIND(BS_DecodeString);
    BIND(BS_GetNumberOfUnreadBits);
    BIND(BS_GetNumberOfBitsUsed);
    BIND(GetAuthKey);
#undef BIND
    s_Api = api;
}

// Clients and streams keep this reference, and a later `Load` overwrites the table in place. Load
// another library only while none of them is alive, or their handles would go to the wrong one.
const Native& Native::Api() {
    if (!s_Api.CreateBitStream) [[unlikely]]
        Load();
    return s_Api;
}

} // namespace Drovik::Network::RakNet
