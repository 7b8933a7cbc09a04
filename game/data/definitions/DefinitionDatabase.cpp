/*
 * Fills a table from model id to definition out of JSON files. Load starts one task per listed
 * file; each walks its sections, parses an entry, settles its model address, checks that the model
 * exists and passes the definition to Add. The tasks share one registry, so an id taken by one
 * file is closed to the others. Get hands out plain pointers into that registry.
 */
#include "game/data/definitions/DefinitionDatabase.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"
#include "game/data/DataFile.h"
#include "game/services/AssetLoaderEx.h"
#include "game/services/MainThreadLoadBalance.h"

namespace Drovik::DefinitionDatabase {
namespace {

using Engine::Task;
using File = Engine::Asset<Engine::JsonAsset>;

struct Registry {
    std::unordered_map<int, std::unique_ptr<BaseDefinition>> DefinitionsByID;
    bool IsLoaded = false;
};

Engine::SceneLocal<Registry> s_Registry;

/// Null if the catalogues lack the model. A weapon does without one.
template <class Kind>
std::unique_ptr<Kind> Parse(const Json& entry) {
    auto definition = std::make_unique<Kind>();
    definition->Parse(entry);
    // The address is put together from the name, category and other fields that Parse has just
    // read, so this can't come earlier.
    definition->SetModelAssetPath();
    if (!std::is_same_v<Kind, WeaponDefinition> && !AssetLoaderEx::IsResourceExists(definition->ModelAssetPath))
        return nullptr;
    return definition;
}

/// A section that is an array of entries, each holding its id.
template <class Kind>
Task<> ParseObjects(File file, const char* section) {
    if (!FindMember(file->Root, section))
        co_return;
    // The coroutine holds its own File, which keeps the JSON alive while the entry refers into it
    // across the waits.
    for (const Json& entry : ArrayMember(file->Root, section)) {
        co_await MainThreadLoadBalance::Update();
        const int id = Read<int>(entry, "id");
        if (auto definition = Parse<Kind>(entry))
            Add(id, std::move(definition));
    }
}

/// A section that is an object from id to entry.
template <class Kind>
Task<> ParseByID(File file, const char* section) {
    if (!FindMember(file->Root, section))
        co_return;
    for (const auto& [key, entry] : ObjectMember(file->Root, section).template get_ref<const Json::object_t&>()) {
        co_await MainThreadLoadBalance::Update();
        auto definition = Parse<Kind>(entry);
        if (!definition)
            continue;
        // JSON keys are text, so "411" has to become 411. The check comes after the parse, so a
        // bad key whose model is absent is skipped without an error.
        const std::optional<int> id = ParseNumber<int>(key);
        if (!id)
            throw Error("\"{}\" is not a model id", key);
        Add(*id, std::move(definition));
    }
}

} // namespace

Task<> Load(Json main) {
    if (IsLoaded())
        co_return;
    std::vector<Task<>> files;
    for (std::string& name : Read<std::vector<std::string>>(main, "definitions"))
        files.push_back(LoadFile(std::move(name)));
    co_await Engine::WhenAll(std::move(files));
    // Reached only if every file succeeded. After a failure a further Load reads the files again,
    // and Add keeps the definitions already there.
    s_Registry->IsLoaded = true;
}

Task<> LoadFile(std::string name) {
    const std::string address = fmt::format("Assets/Data/Definitions/{}.json", name);
    if (!AssetLoaderEx::IsResourceExists(address)) {
        Log::Warning("Not found file: {}", address);
        throw Error("Not found file: {}", address);
    }
    const File file = co_await LoadDataFile(address);
    // Within a file the earlier section wins an id that two of them use.
    co_await ParseObjects<ObjectDefinition>(file, "objs");
    co_await ParseObjects<VehicleModsDefinition>(file, "mods");
    co_await ParseByID<VehicleDefinition>(file, "cars");
    co_await ParseByID<PedDefinition>(file, "peds");
    co_await ParseByID<WeaponDefinition>(file, "weapons");
}

bool IsLoaded() {
    return s_Registry->IsLoaded;
}

void Add(int id, std::unique_ptr<BaseDefinition> definition) {
    if (Get(id)) {
        Log::Warning("Attempting to add an existing definition: {}, {}", id, definition->Name);
        return;
    }
    // The id comes from the caller, because Parse doesn't set it.
    definition->ID = id;
    s_Registry->DefinitionsByID.emplace(id, std::move(definition));
}

BaseDefinition* Get(int id) {
    const auto found = s_Registry->DefinitionsByID.find(id);
    return found == s_Registry->DefinitionsByID.end() ? nullptr : found->second.get();
}

} // namespace Drovik::DefinitionDatabase
