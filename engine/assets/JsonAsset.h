#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Json.h"

namespace Drovik::Engine {

/// A data table or a config, parsed on a worker.
struct JsonAsset {
    Json Root;

    static std::shared_ptr<JsonAsset> Decode(const Path& file) {
        auto asset = std::make_shared<JsonAsset>();
        asset->Root = ParseJson(Files::Read(file));
        return asset;
    }
};

} // namespace Drovik::Engine
