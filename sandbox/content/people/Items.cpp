/*
 * Writes the weapons' data: a row for each in the item table, and a model file with its definition
 * for those that have a model. A static table holds each weapon's values and a function that
 * builds its model, so one loop can treat guns, swung weapons and the odd shapes alike. The model
 * number links the two outputs, as it stands in the item's row and is the definition's key.
 */
#include "sandbox/content/people/WeaponModels.h"
#include "sandbox/content/toolkit/DataFiles.h"

namespace Drovik::Sandbox {
namespace {

/// A row of the item table. The fist has no model; a clip of 0 holds all that is carried.
struct Weapon {
    // The key in the item table, which may differ from `ModelName`: "AK-47" has the model "ak47".
    const char* Id;
    int Slot;
    const char* Type;
    float ShotDelay; ///< seconds after a shot's clip before the next
    const char* Sounds;
    // The shotguns list "Shotgun" before "Rifle": "Fire" comes from the first, and "Reload", which
    // that group lacks, from the second.
    std::vector<const char*> Animations; ///< groups, the first that has a clip giving it
    int Model;
    const char* ModelName;
    int Clip;
    std::function<std::string(std::string_view name)> Build;
};

// Captures by value, as the shape is a temporary in the table's row and is gone by the time the
// builder runs. The result takes just a name, which is the form `Build` calls.
auto Gun(Hold hold, const GunShape& shape) {
    return [=](std::string_view name) { return BuildGun(name, hold, shape); };
}

auto Swung(const SwungShape& shape) {
    return [=](std::string_view name) { return BuildSwung(name, shape); };
}

constexpr uint32_t Walnut = 0x7a4a2a, Black = 0x1f2023, Steel = 0xb9bec4;

// Rows are filled by position, so a field put into the middle of `Weapon` shifts the values after
// it in every row. The vector is built on the first call and lives on, so the returned reference
// stays good.
const std::vector<Weapon>& Weapons() {
    using enum Hold;
    // muzzle, bore, receiver, stock, magazine, silencer, height, metal, furniture
    static const std::vector<Weapon> weapons = {
        {"Fist", 0, "Melee", 0, "Fist", {"Fist"}, 0, "", 0, nullptr},
        {"BrassKnuckles", 0, "Melee", 0, "Fist", {"Fist"}, 331, "brassknuckles", 0, BuildKnuckles},
        {"Nightstick",
         1,
         "Melee",
         0,
         "Melee",
         {"Melee"},
         334,
         "nightstick",
         0,
         Swung({0.12f, 0.6f, {0.04f, 0.04f}, Black, Black, true})},
        {"Knife",
         1,
         "Melee",
         0,
         "Melee",
         {"Melee"},
         335,
         "knife",
         0,
         Swung({0.06f, 0.28f, {0.006f, 0.035f}, Black, Steel, false})},
        {"Bat",
         1,
         "Melee",
         0,
         "Melee",
         {"Melee"},
         336,
         "bat",
         0,
         Swung({0.25f, 0.78f, {0.066f, 0.066f}, 0xc89b62, 0xc89b62, true})},
        {"Katana",
         1,
         "Melee",
         0,
         "Melee",
         {"Melee"},
         339,
         "katana",
         0,
         Swung({0.2f, 1, {0.008f, 0.035f}, 0x2a2630, 0xd6dade, false})},
        {"Colt45",
         2,
         "InstantHit",
         0.2f,
         "Pistol",
         {"Pistol"},
         346,
         "colt45",
         17,
         Gun(Pistol, {0.17f, 0.007f, 0.15f, 0, 0, 0})},
        {"Silenced",
         2,
         "InstantHit",
         0.25f,
         "Silenced",
         {"Pistol"},
         347,
         "silenced",
         17,
         Gun(Pistol, {0.17f, 0.007f, 0.15f, 0, 0, 0.14f})},
        {"DesertEagle",
         2,
         "InstantHit",
         0.35f,
         "Pistol",
         {"Pistol"},
         348,
         "desert_eagle",
         7,
         Gun(Pistol, {0.22f, 0.009f, 0.2f, 0, 0, 0, 0.05f, 0x8d9096, 0x2b2d31})},
        {"Shotgun",
         3,
         "InstantHit",
         0.8f,
         "Shotgun",
         {"Shotgun", "Rifle"},
         349,
         "shotgun",
         1,
         Gun(Rifle, {0.75f, 0.011f, 0.2f, 0.3f, 0, 0, 0.05f, 0x2b2d31, Walnut})},
        {"CombatShotgun",
         3,
         "InstantHit",
         0.3f,
         "Shotgun",
         {"Shotgun", "Rifle"},
         351,
         "combat_shotgun",
         8,
         Gun(Rifle, {0.6f, 0.012f, 0.25f, 0.26f, 0.06f, 0, 0.06f})},
        {"MP5",
         4,
         "InstantHit",
         0.05f,
         "Rifle",
         {"Rifle"},
         353,
         "mp5",
         30,
         Gun(Rifle, {0.36f, 0.008f, 0.24f, 0.2f, 0.12f, 0, 0.05f})},
        {"AK-47",
         5,
         "InstantHit",
         0.07f,
         "Rifle",
         {"Rifle"},
         355,
         "ak47",
         30,
         Gun(Rifle, {0.62f, 0.009f, 0.3f, 0.3f, 0.16f, 0, 0.05f, 0x2b2d31, Walnut})},
        {"M4",
         5,
         "InstantHit",
         0.06f,
         "Rifle",
         {"Rifle"},
         356,
         "m4",
         50,
         Gun(Rifle, {0.58f, 0.008f, 0.3f, 0.28f, 0.14f, 0, 0.06f})},
        {"Rifle",
         6,
         "InstantHit",
         0.9f,
         "Rifle",
         {"Rifle"},
         357,
         "rifle",
         1,
         Gun(Rifle, {0.85f, 0.009f, 0.25f, 0.32f, 0, 0, 0.045f, 0x2b2d31, Walnut})},
        {"SniperRifle",
         6,
         "InstantHit",
         1.2f,
         "Rifle",
         {"Rifle"},
         358,
         "sniper",
         1,
         Gun(Rifle, {0.9f, 0.01f, 0.3f, 0.32f, 0.06f, 0, 0.05f, 0x2b2d31, 0x3d4a33})},
        {"Camera", 9, "Camera", 1, "Camera", {"Camera", "Pistol"}, 367, "camera", 0, BuildCamera},
    };
    return weapons;
}

} // namespace

void AddItems(ResourceTree& tree) {
    Json& items = tree.Table("Assets/Data/Items.json")["Weapons"];
    Json& definitions = DefinitionsFile(tree, "weapons")["weapons"];
    for (const Weapon& weapon : Weapons()) {
        Json& item = items[weapon.Id];
        // This replaces the whole row, so the delay and the model have to be set after it. The
        // type is compared as a `string_view` because two `const char*` would compare addresses.
        // The camera counts as using ammunition, since its type isn't "Melee".
        item = {{"type", weapon.Type},
                {"slot", weapon.Slot},
                {"useAmmo", std::string_view(weapon.Type) != "Melee"},
                {"soundGroup", weapon.Sounds},
                {"animGroups", weapon.Animations}};
        // At 0, as in all the melee rows, the key is left out.
        if (weapon.ShotDelay > 0)
            item["shotDelay"] = weapon.ShotDelay;
        // The fist stops here, with its item row written but no model or definition.
        if (!weapon.Build)
            continue;
        item["model"] = weapon.Model;
        tree.Add(ModelAddress(fmt::format("Weapons/{}", weapon.ModelName)), weapon.Build(weapon.ModelName));
        // JSON keys are text, so the knife's definition is under "335". Two rows with one number
        // would leave only the later definition.
        Json& definition = definitions[std::to_string(weapon.Model)];
        definition = {{"name", weapon.ModelName}, {"textures", weapon.ModelName}, {"drawDistance", 50}};
        // Melee weapons and the camera have 0 and get no such key; the Colt45 gets 17.
        if (weapon.Clip > 0)
            definition["ammoInClip"] = weapon.Clip;
    }
}

} // namespace Drovik::Sandbox
