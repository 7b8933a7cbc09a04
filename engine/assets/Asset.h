#pragma once

#include "engine/async/Jobs.h"
#include "engine/base/Files.h"

#include <memory>
#include <string>

namespace Drovik::Engine {

/// One asset, loading or loaded, that all handles of its address and type share.
class AssetSlot {
public:
    using Decoder = std::shared_ptr<void> (*)(const Path& file);

    /// Finds the slot, or begins the load.
    static std::shared_ptr<AssetSlot> Acquire(std::string_view address, Decoder decode);

    AssetSlot(std::string address, Decoder decode);
    ~AssetSlot();

    const std::string& Address() const { return m_Address; }
    /// Takes the worker's result if it is there, or if `block` is set. Returns whether the load is over.
    bool Poll(bool block = false);
    void* Value() { return Poll() ? m_Value.get() : nullptr; }

private:
    std::string m_Address;
    Decoder m_Decode;
    Job m_Job;
    std::shared_ptr<std::shared_ptr<void>> m_Decoded; ///< where the job leaves its result; null once it is taken
    std::shared_ptr<void> m_Value;
};

/// A counted handle: the asset stays loaded while a copy lives. A load that fails logs one warning and leaves the
/// handle empty. Main thread only.
///
///     Asset<Model> model = co_await Asset<Model>::Load("Assets/Models/Lamp.glb");
///
/// An asset type has `static std::shared_ptr<T> Decode(const Path&)`, which runs on a worker and throws on bad data.
template <class T>
class Asset {
public:
    Asset() = default;

    static Asset Load(std::string_view address) {
        Asset asset;
        asset.m_Slot = AssetSlot::Acquire(address, &Decode);
        return asset;
    }

    /// Whether the load is over, for better or worse.
    bool IsDone() const { return !m_Slot || m_Slot->Poll(); }
    /// Stalls the frame until it is.
    const Asset& Complete() const {
        if (m_Slot)
            m_Slot->Poll(true);
        return *this;
    }

    /// Null while loading, and after a failure.
    T* Get() const { return m_Slot ? static_cast<T*>(m_Slot->Value()) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* value = Get();
        if (!value)
            throw Error("Asset is not loaded: {}", m_Slot ? m_Slot->Address() : "(none)");
        return *value;
    }

    /// The value as a pointer that counts as a handle.
    std::shared_ptr<T> Share() const { return Get() ? std::shared_ptr<T>(m_Slot, Get()) : nullptr; }

    /// Waits for the load and yields the handle.
    auto operator co_await() const {
        struct Awaiter final : Wait {
            explicit Awaiter(Asset asset) : Awaited(std::move(asset)) {}
            bool IsOver() noexcept override { return Awaited.IsDone(); }
            Asset await_resume() { return std::move(Awaited); }
            Asset Awaited;
        };
        return Awaiter(*this);
    }

private:
    static std::shared_ptr<void> Decode(const Path& file) { return T::Decode(file); }

    std::shared_ptr<AssetSlot> m_Slot;
};

/// How many assets are held; for finding leaks.
size_t LiveAssetCount();

} // namespace Drovik::Engine
