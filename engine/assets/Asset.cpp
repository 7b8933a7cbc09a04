/*
 * Shares one slot among all who ask for the same address and decoder, and fills it on a worker.
 * `Acquire` finds or makes the slot, its constructor queues the job, and `Poll` takes over the
 * result. The map holds weak pointers, so it keeps no asset loaded.
 */
#include "engine/assets/Asset.h"

#include "engine/assets/Catalog.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <map>

namespace Drovik::Engine {
namespace {

using Slots = std::map<std::pair<std::string, uintptr_t>, std::weak_ptr<AssetSlot>>;

/// Never destroyed: a handle that outlives the scene must still find it.
Slots& TheSlots() {
    static auto* slots = new Slots;
    return *slots;
}

// The decoder is part of the key, so one address loaded as two types has two slots.
Slots::key_type KeyOf(std::string_view address, AssetSlot::Decoder decode) {
    return {Text::ToLower(address), reinterpret_cast<uintptr_t>(decode)};
}

} // namespace

std::shared_ptr<AssetSlot> AssetSlot::Acquire(std::string_view address, Decoder decode) {
    std::weak_ptr<AssetSlot>& known = TheSlots()[KeyOf(address, decode)];
    std::shared_ptr<AssetSlot> slot = known.lock();
    if (!slot)
        known = slot = std::make_shared<AssetSlot>(std::string(address), decode);
    return slot;
}

AssetSlot::AssetSlot(std::string address, Decoder decode) : m_Address(std::move(address)), m_Decode(decode) {
    const Path* file = Catalog::Locate(m_Address);
    if (!file) {
        Log::Warning("Failed to load {}: no catalogue has this address", m_Address);
        return;
    }
    m_Decoded = std::make_shared<std::shared_ptr<void>>();
    // The job holds copies and a weak pointer, never the slot: if the slot goes before a worker
    // begins, the decoding is skipped.
    m_Job = Job([decode, file = *file, wanted = std::weak_ptr(m_Decoded)] {
        if (const auto decoded = wanted.lock())
            *decoded = decode(file);
    });
}

AssetSlot::~AssetSlot() {
    TheSlots().erase(KeyOf(m_Address, m_Decode));
}

bool AssetSlot::Poll(bool block) {
    if (!m_Decoded)
        return true;
    if (!block && !m_Job.IsDone())
        return false;
    try {
        m_Job.Complete();
        m_Value = std::move(*m_Decoded);
    } catch (const std::exception& error) {
        Log::Warning("Failed to load {}: {}", m_Address, error.what());
    }
    // Null marks the load as over, so later calls return at once and a failure is logged only
    // once.
    m_Decoded = nullptr;
    m_Job = {};
    return true;
}

size_t LiveAssetCount() {
    return TheSlots().size();
}

} // namespace Drovik::Engine
