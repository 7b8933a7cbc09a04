#include "sandbox/content/toolkit/ResourceTree.h"

namespace Drovik::Sandbox {

/// Everybody has fists.
void AddItems(ResourceTree& tree) {
    tree.Table("Assets/Data/ItemAnimationGroups.json")["Unarmed"]["animations"] = Json::object();
    tree.Table("Assets/Data/ItemSoundGroups.json")["Unarmed"] = Json::object();
    tree.Table("Assets/Data/Items.json")["Weapons"]["Fist"] = {
        {"type", "Melee"}, {"slot", 0}, {"useAmmo", false}, {"soundGroup", "Unarmed"}, {"animGroups", {"Unarmed"}}};
}

} // namespace Drovik::Sandbox
