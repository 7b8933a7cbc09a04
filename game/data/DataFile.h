#pragma once

#include "engine/assets/JsonAsset.h"

namespace Drovik {

/// Loads a data table. Fails if it is missing or malformed, or its root is of another kind.
inline Engine::Task<Engine::Asset<Engine::JsonAsset>> LoadDataFile(std::string address,
                                                                   Json::value_t kind = Json::value_t::object) {
    const auto file = co_await Engine::Asset<Engine::JsonAsset>::Load(address);
    if (file->Root.type() != kind)
        throw Error("{} is not a JSON {}", address, Json(kind).type_name());
    co_return file;
}

} // namespace Drovik
