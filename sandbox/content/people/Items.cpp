#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/toolkit/ModelBuilder.h"

namespace Drovik::Sandbox {
namespace {

constexpr int BatId = 336;

/// Its grip is at the origin, where the hand's bone is.
std::string BuildBat() {
    MeshBuilder mesh;
    mesh.Paint(Rgb(0xC89B62))
        .Place({0.07f, 0, 0}, Math::Euler(90, 0, 0))
        .Lathe({}, {{0.024f, -0.1f}, {0.015f, -0.08f}, {0.016f, 0.2f}, {0.033f, 0.5f}, {0.03f, 0.72f}}, 8);
    ModelBuilder model("bat");
    model.SetMesh(ModelBuilder::Top, mesh);
    return model.Finish();
}

Json MeleeWeapon(int slot) {
    return {{"type", "Melee"}, {"slot", slot}, {"useAmmo", false}, {"soundGroup", "Melee"}, {"animGroups", {"Melee"}}};
}

} // namespace

void AddItems(ResourceTree& tree) {
    tree.Table("Assets/Data/ItemAnimationGroups.json")["Melee"]["animations"] = Json::object();
    tree.Table("Assets/Data/ItemSoundGroups.json")["Melee"] = Json::object();
    tree.Add(ModelAddress("Weapons/bat"), BuildBat());
    DefinitionsFile(tree, "weapons")["weapons"][std::to_string(BatId)] = {
        {"name", "bat"}, {"textures", "bat"}, {"drawDistance", 50}};

    Json& weapons = tree.Table("Assets/Data/Items.json")["Weapons"];
    weapons["Fist"] = MeleeWeapon(0);
    weapons["Bat"] = MeleeWeapon(1);
    weapons["Bat"]["model"] = BatId;
}

} // namespace Drovik::Sandbox
