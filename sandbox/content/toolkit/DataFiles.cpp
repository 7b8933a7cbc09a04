/*
 * Makes the addresses of models, collisions and clips, and keeps the main data file's lists in
 * step with the definitions and placement files. Asking for such a file creates and lists it the
 * first time, and later calls just find it. RequireDefinedModels walks the listed definitions, so
 * it has to run after they are filled in.
 */
#include "sandbox/content/toolkit/DataFiles.h"

namespace Drovik::Sandbox {
namespace {

constexpr const char* MainFile = "Assets/Data/Main.json";

Json& ListedFile(ResourceTree& tree, const char* list, std::string_view folder, const std::string& name) {
    Json& file = tree.Table(fmt::format("Assets/Data/{}/{}.json", folder, name));
    // Null means not made yet. It becomes an object at once, so that a second call does not list
    // the name again even if nothing was written to it.
    if (file.is_null()) {
        file = Json::object();
        // `file` is returned after this second lookup, so Table must keep earlier references valid
        // when it adds an entry.
        tree.Table(MainFile)[list].push_back(name);
    }
    return file;
}

/// Where a definition's model is, by the section that it stands in.
std::string ModelPath(std::string_view section, const Json& entry) {
    const auto text = [&](std::string_view key) { return Read<std::string>(entry, key); };
    if (section == "objs")
        return text("category") + "/Models/" + text("model");
    if (section == "mods")
        return text("category") + "/" + text("catalog") + "/" + text("model");
    if (section == "weapons")
        return "Weapons/" + text("name");
    // Every section not handled above, other than "cars", counts as people, so a new kind needs
    // its own branch.
    return (section == "cars" ? "Vehicles/Models/" : "Peds/") + text("model");
}

} // namespace

std::string ModelAddress(std::string_view path) {
    return fmt::format("Assets/Models/{}.glb", path);
}

std::string CollisionAddress(std::string_view category, std::string_view folder, std::string_view name) {
    return ModelAddress(fmt::format("{}/Collision/{}/{}", category, folder, name));
}

std::string ClipAddress(std::string_view name) {
    return fmt::format("Assets/Animations/Common/{}.anim", name);
}

Json& DefinitionsFile(ResourceTree& tree, const std::string& name) {
    return ListedFile(tree, "definitions", "Definitions", name);
}

void RequireDefinedModels(ResourceTree& tree) {
    // Names listed through DefinitionsFile already have their file, so the call below does not
    // grow the list while it is walked.
    for (const Json& name : ArrayMember(tree.Table(MainFile), "definitions")) {
        for (const auto& [section, entries] : DefinitionsFile(tree, AsText(name)).items()) {
            for (const Json& entry : entries) {
                tree.Require(ModelAddress(ModelPath(section, entry)));
                // An entry that names a collision folder needs "category" and "model" too, as []
                // on a const Json does not add a missing key.
                if (const Json* folder = FindMember(entry, "collision"))
                    tree.Require(CollisionAddress(AsText(entry["category"]), AsText(*folder), AsText(entry["model"])));
            }
        }
    }
}

Json& PlacementFile(ResourceTree& tree, const std::string& name) {
    return ListedFile(tree, "placements", "Placements", name);
}

} // namespace Drovik::Sandbox
