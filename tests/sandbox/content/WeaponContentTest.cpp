/*
 * Generates the game content into a temporary folder and checks that the weapon tables, models,
 * clips and sounds in it fit together. The fixture writes the content and reads four tables back
 * as JSON, and the tests start from an item's entry and follow its references to groups, model and
 * files. Item entries give group names and a model number, which the helpers resolve through the
 * other tables. The last test goes further and plays an aiming clip on a person, then measures
 * where the held item points.
 */
#include "engine/animation/AnimationMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/model/Model.h"
#include "engine/physics/Colliders.h"
#include "sandbox/content/Content.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Sandbox {
namespace {

using namespace Engine;

/// What the client's abilities ask of the items, by their use.
const std::vector<std::string> Locomotion = {"Idle",      "MoveForward", "MoveBack",          "MoveLeft",
                                             "MoveRight", "CrouchIdle",  "CrouchMoveForward", "CrouchMoveBack"};
// Asked of each item that is not melee, so the camera needs these clips as well as the guns.
const std::vector<std::string> Raised = {"Aiming", "CrouchAiming", "AimingStart",    "CrouchAimingStart",
                                         "Fire",   "CrouchFire",   "CrouchRollLeft", "CrouchRollRight"};
// Asked of the InstantHit items alone; the camera has no reload.
const std::vector<std::string> Loaded = {"Reload", "CrouchReload"};

// One expected row, compared with the generated item of the same Id. An empty Child means the
// model must have neither a "Shot" nor a "HitBox" node, as for the brass knuckles.
struct Item {
    const char* Id;
    int Slot;
    const char* Type;
    std::string_view Child; ///< "Shot", "HitBox" or none
};

// clang-format off
constexpr Item Items[] = {
    {"Fist", 0, "Melee", ""},           {"BrassKnuckles", 0, "Melee", ""},
    {"Nightstick", 1, "Melee", "HitBox"},    {"Knife", 1, "Melee", "HitBox"},
    {"Bat", 1, "Melee", "HitBox"},           {"Katana", 1, "Melee", "HitBox"},
    {"Colt45", 2, "InstantHit", "Shot"},     {"Silenced", 2, "InstantHit", "Shot"},
    {"DesertEagle", 2, "InstantHit", "Shot"},{"Shotgun", 3, "InstantHit", "Shot"},
    {"CombatShotgun", 3, "InstantHit", "Shot"}, {"MP5", 4, "InstantHit", "Shot"},
    {"AK-47", 5, "InstantHit", "Shot"},      {"M4", 5, "InstantHit", "Shot"},
    {"Rifle", 6, "InstantHit", "Shot"},      {"SniperRifle", 6, "InstantHit", "Shot"},
    {"Camera", 9, "Camera", "Shot"},
};
// clang-format on

class WeaponContentTest : public Testing::SceneTest {
protected:
    // The content must be on disk before the first Table call. GoogleTest builds a new fixture for
    // each test, so each one generates and reads its own copy.
    WeaponContentTest() {
        GenerateContent(m_Folder.Root());
        m_Items = Table("Items")["Weapons"];
        m_Animations = Table("ItemAnimationGroups");
        m_Sounds = Table("ItemSoundGroups");
        m_Models = Table("Definitions/weapons")["weapons"];
    }

    // The name may hold a subfolder: "Definitions/weapons" reads
    // Assets/Data/Definitions/weapons.json.
    Json Table(std::string_view name) const {
        return ParseJson(Files::Read(m_Folder / fmt::format("Assets/Data/{}.json", name)));
    }

    /// As the client finds an item's clip: in the first of its groups that has it.
    const Json* Animation(const Json& item, const std::string& name, size_t variant = 0) const {
        // The order of the groups decides. A group that has the name but too few variants is
        // passed over: for variant 2, a list of one clip is skipped and the next group is tried.
        // The pointer returned leads into m_Animations and is good only while the fixture lives.
        for (const Json& group : item["animGroups"]) {
            const Json& list = m_Animations[AsText(group)]["animations"];
            if (list.contains(name) && variant < list[name].size())
                return &list[name][variant];
        }
        return nullptr;
    }

    /// The model of the weapon, as the player holds it.
    SceneObject& Hold(const Json& item) {
        // The item holds its model as a number, while the definitions are keyed by text, so 5 has
        // to become "5".
        const Json& definition = m_Models[std::to_string(Read<int>(item, "model"))];
        return Model::Decode(m_Folder / ModelAddress("Weapons/" + AsText(definition["name"])))->Instantiate();
    }

    // Models, clips and sounds are decoded from here during the tests, so the folder has to last
    // as long as the fixture.
    Testing::TempFolder m_Folder;
    Json m_Items, m_Animations, m_Sounds, m_Models;
};

// Walks the whole tree without stopping early, so among nodes of the same name the last one
// visited wins. Null if there is none; the root's own name may count too if the walk includes it.
SceneObject* Named(SceneObject& root, std::string_view name) {
    SceneObject* found = nullptr;
    root.ForEachInTree([&](SceneObject& node) { found = node.Name() == name ? &node : found; });
    return found;
}

TEST_F(WeaponContentTest, EveryItemHasItsGroupsModelAndClip) {
    // Equal sizes together with the contains check below mean that the table has exactly these
    // items and no extra ones.
    ASSERT_EQ(m_Items.size(), std::size(Items));
    for (const Item& expected : Items) {
        SCOPED_TRACE(expected.Id);
        ASSERT_TRUE(m_Items.contains(expected.Id));
        const Json& item = m_Items[expected.Id];
        EXPECT_EQ(Read<int>(item, "slot"), expected.Slot);
        EXPECT_EQ(Read<std::string>(item, "type"), expected.Type);
        // The camera counts as using ammunition too; only melee items do not.
        EXPECT_EQ(Read<bool>(item, "useAmmo"), std::string_view(expected.Type) != "Melee");
        EXPECT_TRUE(m_Sounds.contains(Read<std::string>(item, "soundGroup")));
        for (const Json& group : item["animGroups"])
            EXPECT_TRUE(m_Animations.contains(AsText(group))) << group;
        // Bare hands have no model, and Hold needs one, so the rest of the checks are skipped.
        if (std::string_view(expected.Id) == "Fist") {
            EXPECT_FALSE(item.contains("model"));
            continue;
        }

        SceneObject& model = Hold(item);
        SceneObject* shot = Named(model, "Shot");
        SceneObject* hitBox = Named(model, "HitBox");
        // Compared both ways: a node that is missing and a node that should not be there both
        // fail.
        EXPECT_EQ(shot != nullptr, expected.Child == "Shot");
        EXPECT_EQ(hitBox != nullptr, expected.Child == "HitBox");
        if (hitBox) {
            const auto* trigger = hitBox->Get<BoxCollider>();
            ASSERT_TRUE(trigger);
            EXPECT_TRUE(trigger->IsTrigger());
            EXPECT_GT(trigger->Size().z, 0.1f) << "along the blade";
        }
        const Json& definition = m_Models[std::to_string(Read<int>(item, "model"))];
        // The camera uses ammunition but is held to neither a clip size nor a shot delay.
        if (std::string_view(expected.Type) == "InstantHit") {
            EXPECT_GT(Read(definition, "ammoInClip", 0), 0);
            EXPECT_GT(Read(item, "shotDelay", 0.f), 0);
        }
    }
}

TEST_F(WeaponContentTest, EveryClipAndSoundTheAbilitiesAskForResolves) {
    // An entry is either the path itself or an object with the path and further fields, such as
    // hit times.
    const auto clipOf = [&](const Json* entry) {
        const std::string path = AsText(entry->is_string() ? *entry : (*entry)["path"]);
        return AnimationClip::Decode(m_Folder / fmt::format("Assets/Animations/{}.anim", path));
    };
    const auto soundOf = [&](const Json& entry) {
        const std::string path = AsText(entry.is_string() ? entry : entry["path"]);
        return AudioClip::Decode(m_Folder / fmt::format("Assets/Sounds/{}.wav", path));
    };
    /// A blow lands within its clip, and before the client ends an attack at `end`.
    const auto expectBlow = [](const Json* entry, float end) {
        // An ASSERT inside a lambda leaves only the lambda, so the test goes on with the next
        // clip.
        ASSERT_TRUE(entry->is_object());
        // Together these demand 0 < startHitTime < endHitTime <= end. With an end of 0.8, a blow
        // from 0.3 to 0.8 passes and one from 0.3 to 0.9 fails.
        EXPECT_GT(Read<float>(*entry, "startHitTime"), 0);
        EXPECT_LT(Read<float>(*entry, "startHitTime"), Read<float>(*entry, "endHitTime"));
        EXPECT_LE(Read<float>(*entry, "endHitTime"), end);
    };

    for (const Item& expected : Items) {
        SCOPED_TRACE(expected.Id);
        const Json& item = m_Items[expected.Id];
        const std::string_view type = expected.Type;
        // Pairs of clip name and variant, gathered by type first and then resolved in one loop
        // below.
        std::vector<std::pair<std::string, size_t>> needed;
        for (const std::string& name : Locomotion)
            needed.emplace_back(name, 0);
        if (type == "Melee") {
            // The steps of a combo are variants 0 to 2 of the same name, and each attack has a hit
            // clip of the same step.
            for (size_t step = 0; step < 3; ++step) {
                needed.emplace_back("Attack", step);
                needed.emplace_back("Hit", step);
                expectBlow(Animation(item, "Attack", step), 0.8f);
            }
            needed.emplace_back("AttackOnMove", 0);
            expectBlow(Animation(item, "AttackOnMove"), 1);
        } else {
            // Reached by the camera as well, which therefore also needs both butt kicks.
            for (const std::string& name : Raised)
                needed.emplace_back(name, 0);
            for (const char* blow : {"ButtKick", "CrouchButtKick"}) {
                needed.emplace_back(blow, 0);
                expectBlow(Animation(item, blow), 1);
            }
        }
        if (type == "InstantHit") {
            for (const std::string& name : Loaded)
                needed.emplace_back(name, 0);
        }
        for (const auto& [name, variant] : needed) {
            const Json* entry = Animation(item, name, variant);
            // Must stop the test here, since clipOf dereferences the entry.
            ASSERT_TRUE(entry) << name << " " << variant;
            EXPECT_TRUE(clipOf(entry)) << name;
        }

        const Json& sounds = m_Sounds[AsText(item["soundGroup"])];
        EXPECT_EQ(sounds.contains("Shot"), type == "InstantHit") << "the camera is silent";
        for (const char* name : {"Shot", "ShotEcho", "Hit", "Attack"}) {
            // Apart from the "Shot" check above, these sounds are optional: a missing name gives
            // an empty array and the loop does nothing.
            for (const Json& entry : sounds.contains(name) ? sounds[name] : Json::array())
                EXPECT_TRUE(soundOf(entry)) << name;
        }
        if (type == "InstantHit") {
            for (const Json& entry : sounds["Reload"]) {
                EXPECT_TRUE(soundOf(entry));
                // A reload sound may start neither at the very beginning nor at 1 or later.
                EXPECT_GT(Read<float>(entry, "startTime"), 0);
                EXPECT_LT(Read<float>(entry, "startTime"), 1);
            }
        }
    }
    EXPECT_TRUE(m_Sounds["Fist"].contains("Hit")) << "a punch's hit box sounds the fist's";
}

TEST_F(WeaponContentTest, AGunPointsAheadAtShoulderHeightWhileAimed) {
    // Registers a handler that does nothing, so the person gets by without whatever the component
    // would set up.
    Model::RegisterComponent("PedModelData", [](SceneObject&, const Json&, const ModelNodes&) {});
    for (const char* id : {"Colt45", "M4", "Shotgun", "Camera"}) {
        SCOPED_TRACE(id);
        // A new person for each item, so that no pose or layer carries over from the one before.
        SceneObject& person = Model::Decode(m_Folder / ModelAddress("Peds/walker"))->Instantiate();
        auto& mixer = person.Add<AnimationMixer>(person);
        const Json& item = m_Items[id];
        mixer.AddLayer().Play(AnimationClip::Decode(
            m_Folder / fmt::format("Assets/Animations/{}.anim", AsText(*Animation(item, "Aiming")))));
        SceneObject& gun = Hold(item);
        gun.SetParent(Named(person, "RightHand"));
        // With a zero local pose the item sits exactly in the hand, and what is measured below
        // comes from the clip and the model alone.
        gun.SetLocalPose({}, {});
        // The mixer needs a frame to pose the skeleton; the muzzle is read only after it.
        RunFrame(0.02f);

        const SceneObject& muzzle = *Named(gun, "Shot");
        // The dot product of two unit directions is the cosine of the angle between them, so above
        // cos 8°, about 0.990, means less than 8 degrees off.
        EXPECT_GT(Math::Dot(muzzle.Forward(), person.Forward()), std::cos(8 * Math::Deg2Rad));
        // Accepts heights from 1.30 to 1.60. The person is never moved, so world coordinates serve
        // for the measurements.
        EXPECT_NEAR(muzzle.Position().y, 1.45f, 0.15f);
        EXPECT_GT(muzzle.Position().z, 0.25f) << "before the body";
    }
}

} // namespace
} // namespace Drovik::Sandbox
