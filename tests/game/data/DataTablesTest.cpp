/*
 * Tests how definitions, animations, walk styles and items are loaded from tables, and how an
 * inventory uses the items. The tests write small JSON tables to a temporary folder and add them
 * to the catalog under the paths the loaders ask for, then await the loaders. Bad entries show up
 * in TakeProblems, and the count of live assets tells whether clips are still held.
 */
#include "engine/assets/Catalog.h"
#include "game/data/animations/Animations.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/data/items/ItemsData.h"
#include "game/players/EntityItems.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik {
namespace {

using DefinitionDatabase::Get;
using testing::ElementsAre;

class DataTables : public Testing::SceneTest {
protected:
    /// A table of the test's own, which hides the sandbox's.
    void Table(const std::string& name, std::string_view text) {
        Files::Write(m_Folder / name, text);
        Engine::Catalog::Add(fmt::format("Assets/Data/{}.json", name), m_Folder / name);
    }

    // Gives the catalog addresses without files: all of them lead to "unread", which is not
    // written. This works while loading definitions only looks an address up and does not open the
    // model.
    void Models(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            Engine::Catalog::Add(fmt::format("Assets/Models/{}.glb", path), m_Folder / "unread");
    }

    // Tests add their own tables before this call, so those entries have to outlast the loading of
    // the catalog and win over its own.
    void LoadAnimations() {
        Await(Engine::Catalog::Load(Testing::ContentFolder() / "resources/catalog_resources.hash"));
        Await(Animations::Load());
    }

    void LoadDefinitions(std::vector<std::string> names) { Await(DefinitionDatabase::Load({{"definitions", names}})); }

    // Sets up six weapons. Ray has an unknown type, so it is dropped with a logged problem, and M4
    // is the one with animation groups, sounds and a model.
    void LoadItems() {
        Table("ItemAnimationGroups", R"({"A": {"animations": {"Idle": "Common/ped/idle"}},
            "B": {"animations": {"Idle": "Common/ped/walk", "Hit": [{"path": "Common/ped/run", "endHitTime": 0.5}]}}})");
        Table("ItemSoundGroups", R"({"None": {},
            "S": {"Reload": ["Ped/Left Footsteps", {"path": "Ped/Right Footsteps", "startTime": 0.25}]}})");
        Table("Definitions/guns", R"({"weapons": {"9": {"name": "gun", "textures": "", "drawDistance": 9}}})");
        // A real file, unlike those of Models, because a test loads this model.
        Engine::Catalog::Add("Assets/Models/Weapons/gun.glb",
                             Testing::ContentFolder() / "resources/Assets/Models/Props/Models/crate.glb");
        Json weapons;
        const auto add = [&](const char* id, const char* type, int slot) {
            weapons[id] = {{"type", type}, {"slot", slot}, {"useAmmo", slot > 0}, {"soundGroup", "None"}};
            weapons[id]["animGroups"] = Json::array();
        };
        add("Fist", "Melee", 0);
        add("Ray", "Laser", 1);
        add("BrassKnuckles", "Melee", 0);
        add("Colt45", "InstantHit", 2);
        add("Silenced", "InstantHit", 2);
        add("M4", "InstantHit", 5);
        // Both groups have an Idle clip, and the group listed first wins: Idle comes from A, while
        // Hit is found only in B. Model 9 is the gun from the definitions above.
        weapons["M4"].update({{"soundGroup", "S"}, {"animGroups", {"A", "B"}}, {"model", 9}});
        Table("Items", ToText({{"Weapons", weapons}}));
        LoadAnimations();
        LoadDefinitions({"guns"});
        Await(ItemsData::Load());
        EXPECT_THAT(TakeProblems(), ElementsAre("Unknown weapon type: Laser"));
    }

private:
    Testing::TempFolder m_Folder;
};

TEST_F(DataTables, DefinitionsGetTheirAddressesOrAreDropped) {
    // The braces in {0} are part of the model's name and have to come through as plain text, both
    // in the path and in the logged problem.
    Models({"P/Models/{0}", "P/Collision/c/{0}", "P/Models/Medium Quality/tree", "Mods/Medium Quality/wings/w",
            "Vehicles/Models/bus", "Peds/man"});
    // Object 1 is there twice, and the first is kept. Object 2 names a collision that the catalog
    // lacks and is kept without one. Object 3 exists only in a quality that has no model, so it is
    // dropped. The ped whose key is not a number is skipped without a logged problem, and weapon 7
    // is kept although it has no model.
    Table("Definitions/all", R"({
        "objs": [{"id": 1, "model": "{0}", "category": "P", "drawDistance": 70, "flags": 2097152, "collision": "c"},
                 {"id": 1, "model": "{0}", "category": "P", "drawDistance": 5, "flags": 0},
                 {"id": 2, "model": "tree", "category": "P", "drawDistance": 9, "flags": 0, "collision": "gone",
                  "qualities": ["Medium", "Low"], "startTime": 20},
                 {"id": 3, "model": "tree", "category": "P", "drawDistance": 9, "flags": 0, "qualities": ["Low"]}],
        "mods": [{"id": 4, "model": "w", "category": "Mods", "catalog": "wings", "drawDistance": 9, "flags": 0,
                  "qualities": ["Medium"]}],
        "cars": {"5": {"type": "monster", "model": "bus", "handling": "H", "animGroup": "coach", "class": "c",
                       "wheelScale": {"front": 1, "rear": 2}, "engineSounds": {"pitch": 2},
                       "features": ["Wings", "TruckSaddle"]}},
        "peds": {"6": {"model": "man", "textures": ""}, "not a number": {"model": "gone", "textures": ""}},
        "weapons": {"7": {"name": "gone", "textures": "", "drawDistance": 9}}})");
    // Ped 6 names no walk style and ends up with the shared "civi" one, so the styles are loaded
    // before the definitions.
    LoadAnimations();
    LoadDefinitions({"all"});

    EXPECT_THAT(TakeProblems(), ElementsAre("Attempting to add an existing definition: 1, {0}"));
    const auto &bench = *Get<ObjectDefinition>(1), &tree = *Get<ObjectDefinition>(2);
    EXPECT_TRUE(bench.HasCollision && bench.Has(ObjectFlags::DisableBackfaceCulling));
    // A draw distance of 70, not 5, shows that the first object 1 was kept. The table holds no
    // 450, and -1 stands for a start time that was not given.
    EXPECT_EQ(std::tuple(bench.DrawDistance, bench.CollisionDistance, bench.StartTime), std::tuple(70, 450, -1));
    EXPECT_EQ(std::tuple(tree.HasCollision, tree.StartTime), std::tuple(false, 20));
    EXPECT_EQ(tree.ModelAssetPath, "Assets/Models/P/Models/Medium Quality/tree.glb");
    EXPECT_FALSE(Get(3));
    EXPECT_EQ(Get(4)->ModelAssetPath, "Assets/Models/Mods/Medium Quality/wings/w.glb");
    const auto& bus = *Get<VehicleDefinition>(5);
    // The type "monster" becomes Automobile and the group "coach" becomes "null". The sounds give
    // a pitch but no group, and one of the two features is kept.
    EXPECT_EQ(std::tuple(bus.Type, bus.AnimGroup, bus.EngineSound.Group, bus.EngineSound.Pitch, bus.Features.size()),
              std::tuple(VehicleType::Automobile, "null", std::nullopt, 2, 1u));
    EXPECT_EQ(Get<PedDefinition>(6)->WalkStyle, &Animations::WalkStyles().GetStyle("civi"));
    EXPECT_TRUE(Get<WeaponDefinition>(7));
    EXPECT_FALSE(Get<PedDefinition>(7));
}

// The drawDistance of 65536 is one more than 16 bits can hold. The error comes only after all the
// files have been tried: "good" is last in the list, behind a missing and a bad one, and its
// weapon is still there. The database as a whole does not count as loaded.
TEST_F(DataTables, ABadDefinitionsFileFailsTheLoadButNotTheOtherFiles) {
    Table("Definitions/bad", R"({"weapons": {"1": {"name": "a", "textures": "", "drawDistance": 65536}}})");
    Table("Definitions/good", R"({"weapons": {"2": {"name": "b", "textures": "", "drawDistance": 1}}})");
    EXPECT_THROW(LoadDefinitions({"gone", "bad", "good"}), Error);
    EXPECT_THAT(TakeProblems(), testing::Contains("Not found file: Assets/Data/Definitions/gone.json"));
    EXPECT_FALSE(DefinitionDatabase::IsLoaded() || Get(1));
    EXPECT_TRUE(Get(2));
}

TEST_F(DataTables, AWalkStyleIsLoadedWhileItHasUsers) {
    Table("WalkStyles", R"({"civi": {"Idle": "ped/idle", "Walk": "ped/walk", "Jog": "ped/run"}})");
    LoadAnimations();
    EXPECT_GT(Animations::GetID("ped/idle_chat"), 0);
    EXPECT_EQ(Animations::GetID(""), 0);

    WalkStyle& style = Animations::WalkStyles().GetStyle("civi");
    // A release without a load must not take the count below zero. From 0, two loads make 2 and
    // one release leaves 1, so the clips stay. Had the count begun at -1, that release would have
    // freed them.
    style.Release(); // unpaired
    style.Load();
    Await(style.Load());
    style.Release();
    EXPECT_TRUE(style.GetAnimationClip(MovingAnimation::Walk));
    EXPECT_FALSE(style.GetAnimationClip(MovingAnimation::Run));
    // Three clips are listed but two are live: the one under Jog is not loaded, and Run has none.
    EXPECT_EQ(Engine::LiveAssetCount(), 2u);
    style.Release();
    EXPECT_EQ(Engine::LiveAssetCount(), 0u);
}

TEST_F(DataTables, AnItemsClipsAreLoadedWhileItIsHeldOrInHand) {
    LoadItems();
    EXPECT_FALSE(ItemsData::Info("Ray"));
    const ItemInfo& rifle = *ItemsData::Info("M4");
    EXPECT_EQ(rifle.GetAnimationInfo("Idle")->AssetPath, "Common/ped/idle");
    EXPECT_EQ(rifle.GetAnimationInfo("Hit")->EndHitTime, 0.5f);
    EXPECT_EQ(rifle.GetSoundInfo("Reload", 1)->StartTime, 0.25f);
    EXPECT_FALSE(rifle.GetSoundInfo("Reload", 2) || rifle.GetAnimation("Fire"));
    {
        Players::EntityItems items;
        items.Add("M4", 1);
        items.Add("M4", 1);
        // The count is back at 1 + 1 - 2 = 0, but the weapon is still in hand, which keeps its
        // clips, sounds and model loaded until NextWeapon puts it away.
        items.Add("M4", -2);
        EXPECT_TRUE(rifle.GetAnimation("Hit") && rifle.GetSound("Reload") && rifle.Model->GetModelAsset());
        items.NextWeapon();
        EXPECT_EQ(Engine::LiveAssetCount(), 0u);
        // Held again when the inventory goes out of scope, so its destructor has to release the
        // assets.
        items.Add("M4", 1);
    }
    EXPECT_EQ(Engine::LiveAssetCount(), 0u);
}

TEST_F(DataTables, AnInventoryHoldsOneWeaponASlot) {
    LoadItems();
    Players::EntityItems items;
    const auto active = [&] { return items.ActiveWeapon()->ID; };
    // Both pistols belong in slot 2, so the second replaces the first and takes over its ammo: 30
    // + 20 = 50.
    items.Add("Colt45", 30);
    items.Add("Silenced", 20);
    // One more on top of the largest int must not overflow. The count is not compared, but M4 has
    // to be there still when it is picked below.
    items.Add("M4", std::numeric_limits<int>::max());
    items.Add("M4", 1);
    EXPECT_EQ(std::tuple(items.Count("Colt45"), items.Count("Silenced")), std::tuple(0, 50));

    // Takes slot 0 from Fist. The weapons now form a ring of slots 0, 2 and 5: going back from
    // slot 0 wraps round to M4, and two steps on pass BrassKnuckles and reach Silenced.
    items.Add("BrassKnuckles", 1);
    EXPECT_FALSE(items.Has("Fist"));
    items.PreviousWeapon();
    EXPECT_EQ(active(), "M4");
    items.NextWeapon();
    items.NextWeapon();
    EXPECT_EQ(active(), "Silenced");

    // A set, so neither the order of the notices nor a repeated one matters. Removing the weapons
    // reports the three slots in use, and Fist is what remains.
    std::set<int> changed;
    items.OnWeaponsChanged.Subscribe([&](uint8_t slot) { changed.insert(slot); });
    items.RemoveWeapons();
    items.NextWeapon();
    EXPECT_EQ(active(), "Fist");
    EXPECT_THAT(changed, ElementsAre(0, 2, 5));

    items.Add("Spoon", 1);
    EXPECT_THAT(TakeProblems(), ElementsAre("Not found weapon: Spoon"));
}

} // namespace
} // namespace Drovik
