#include "sandbox/content/toolkit/DataFiles.h"

namespace Drovik::Sandbox {
namespace {

Json& ListedFile(ResourceTree& tree, const char* list, std::string_view folder, const std::string& name) {
    Json& file = tree.Table(fmt::format("Assets/Data/{}/{}.json", folder, name));
    if (file.is_null()) {
        file = Json::object();
        tree.Table("Assets/Data/Main.json")[list].push_back(name);
    }
    return file;
}

} // namespace

std::string ModelAddress(std::string_view path) {
    return fmt::format("Assets/Models/{}.glb", path);
}

std::string ClipAddress(std::string_view name) {
    return fmt::format("Assets/Animations/Common/{}.anim", name);
}

Json& DefinitionsFile(ResourceTree& tree, const std::string& name) {
    return ListedFile(tree, "definitions", "Definitions", name);
}

Json& PlacementFile(ResourceTree& tree, const std::string& name) {
    return ListedFile(tree, "placements", "Placements", name);
}

} // namespace Drovik::Sandbox
