/*
 * Loads the shared clip groups and then the weapons that use them, all into one set of tables. The
 * order matters: a weapon turns its group names into pointers into those tables, and its model id
 * into a definition, so groups and definitions have to be there first. Info then finds an item by
 * its id.
 */
#include "game/data/items/ItemsData.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneLocal.h"
#include "game/data/DataFile.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/services/MainThreadLoadBalance.h"

namespace Drovik::ItemsData {
namespace {

struct Tables {
    StringMap<ItemAnimationGroup> AnimationGroups;
    StringMap<ItemSoundGroup> SoundGroups;
    StringMap<std::unique_ptr<ItemInfo>> Info;
};

Engine::SceneLocal<Tables> s_Tables;

Engine::Task<> LoadAnimationGroups() {
    const auto file = co_await LoadDataFile("Assets/Data/ItemAnimationGroups.json");
    for (const auto& [name, value] : file->Root.get_ref<const Json::object_t&>()) {
        co_await MainThreadLoadBalance::Update();
        // The subscript makes the group on first mention, and it is filled in place because items
        // will later point at it.
        ItemAnimationGroup& group = s_Tables->AnimationGroups[name];
        group.Name = name;
        group.Load(value);
    }
}

Engine::Task<> LoadSoundGroups() {
    const auto file = co_await LoadDataFile("Assets/Data/ItemSoundGroups.json");
    for (const auto& [name, value] : file->Root.get_ref<const Json::object_t&>()) {
        co_await MainThreadLoadBalance::Update();
        s_Tables->SoundGroups[name].Load(value);
    }
}

template <class Group>
Group* GroupNamed(StringMap<Group>& groups, std::string_view name) {
    const auto found = groups.find(name);
    // An unknown group name stops the whole load, unlike an unknown weapon type, which costs only
    // that weapon.
    if (found == groups.end())
        throw Error("Unknown item group: {}", name);
    return &found->second;
}

void AddWeapon(const std::string& id, const Json& entry) {
    auto weapon = std::make_unique<WeaponInfo>();
    weapon->Type = ItemType::Weapon;
    weapon->ID = id;
    weapon->SoundGroup = GroupNamed(s_Tables->SoundGroups, Read<std::string>(entry, "soundGroup"));
    weapon->Slot = Read<uint8_t>(entry, "slot");
    weapon->UseAmmo = Read<bool>(entry, "useAmmo");
    // The order of the names is kept, since lookups take the first group that has the clip.
    for (const std::string& name : Read<std::vector<std::string>>(entry, "animGroups"))
        weapon->AnimationGroups.push_back(GroupNamed(s_Tables->AnimationGroups, name));

    // In the order of WeaponUseType, because the position is cast to it: "InstantHit" is found at
    // 1 and becomes WeaponUseType::InstantHit.
    constexpr std::array<std::string_view, 3> UseTypes{"Melee", "InstantHit", "Camera"};
    const auto type = Read<std::string>(entry, "type");
    const auto useType = std::ranges::find(UseTypes, type);
    if (useType == UseTypes.end()) {
        Log::Warning("Unknown weapon type: {}", type);
        return;
    }
    weapon->WeaponType = static_cast<WeaponUseType>(useType - UseTypes.begin());
    weapon->ShotDelay = Read(entry, "shotDelay", 0.f);
    // Model stays null without this key, and also if the id has no definition.
    if (FindMember(entry, "model"))
        weapon->Model = DefinitionDatabase::Get(Read<int>(entry, "model"));
    s_Tables->Info.emplace(id, std::move(weapon));
}

} // namespace

Engine::Task<> Load() {
    co_await LoadAnimationGroups();
    co_await LoadSoundGroups();
    const auto file = co_await LoadDataFile("Assets/Data/Items.json");
    // A file without weapons is accepted and leaves the item table as it was.
    if (!FindMember(file->Root, "Weapons"))
        co_return;
    co_await MainThreadLoadBalance::Update();
    for (const auto& [id, entry] : ObjectMember(file->Root, "Weapons").items())
        AddWeapon(id, entry);
}

const ItemInfo* Info(std::string_view id) {
    const auto found = s_Tables->Info.find(id);
    return found == s_Tables->Info.end() ? nullptr : found->second.get();
}

} // namespace Drovik::ItemsData
