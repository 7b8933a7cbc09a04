#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Catalog.h"

/// The catalogues are in memory, so none of this has to be awaited.
namespace Drovik::AssetLoaderEx {

/// The files that an address resolves to: one or none.
inline std::vector<Path> LoadResourceLocations(std::string_view name) {
    const Path* file = Engine::Catalog::Locate(name);
    return file ? std::vector{*file} : std::vector<Path>();
}

inline bool IsResourceExists(std::string_view name) {
    return Engine::Catalog::Locate(name) != nullptr;
}

/// Stalls the frame until the load is over; null if it failed.
template <class T>
T* GetHandleResult(const Engine::Asset<T>& handle) {
    return handle.Complete().Get();
}

} // namespace Drovik::AssetLoaderEx
