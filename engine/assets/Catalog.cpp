/*
 * Reads catalogues on a worker and merges them into the map that `Locate` searches. A catalogue
 * goes in whole or not at all, since a wrong hash or a refused path throws before the merge.
 */
#include "engine/assets/Catalog.h"

#include "engine/async/Jobs.h"
#include "engine/base/Digest.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine::Catalog {
namespace {

SceneLocal<StringMap<Path>> s_Files; ///< by lower-case address

StringMap<Path> ReadCatalog(const Path& hashFile) {
    const Path file = Path(hashFile).replace_extension(".json");
    const std::string text = Files::Read(file);
    if (Text::Trim(Files::Read(hashFile)) != Digest::Of(Digest::Kind::Md5, text))
        throw Error("{} doesn't match its hash", file.filename().string());

    // Not our `Json`: keeping the order of members costs a search for each, and a city has a great many.
    StringMap<Path> files;
    for (const auto& [address, path] : nlohmann::json::parse(text).get<std::map<std::string, std::string>>()) {
        if (!Files::IsSafeRelativePath(path))
            throw Error("{} names a file outside its folder: {}", file.filename().string(), path);
        // Of addresses in one catalogue that differ only in case, the first in byte order stays:
        // "Lamp" comes before "lamp".
        files.emplace(Text::ToLower(address), file.parent_path() / path);
    }
    return files;
}

} // namespace

Task<> Load(Path hashFile) {
    s_Files->merge(co_await RunJob([hashFile] { return ReadCatalog(hashFile); }));
}

// Leaves an address that is already known as it was, just as the merge in `Load` does.
void Add(std::string_view address, Path file) {
    s_Files->emplace(Text::ToLower(address), std::move(file));
}

const Path* Locate(std::string_view address) {
    const auto entry = s_Files->find(Text::ToLower(address));
    return entry == s_Files->end() ? nullptr : &entry->second;
}

} // namespace Drovik::Engine::Catalog
