/*
 * Keeps the stacks of items that an entity carries, and its active weapon. Changes to the stacks
 * go through `Add`, which hands a positive count to `Give` and any other to `Take`, then reports
 * the weapon's slot. `Give` drops what was in the slot before, so a slot holds one weapon at most.
 * Stacks and the active weapon each hold a pointer that counts as a user of the item's assets,
 * which keeps them loaded.
 */
#include "game/players/EntityItems.h"

#include "engine/base/Log.h"
#include "game/data/definitions/BaseDefinition.h"
#include "game/data/items/ItemsData.h"

namespace Drovik::Players {
namespace {

const WeaponInfo* AsWeapon(const ItemInfo* info) {
    // Null for a null `info` as well, which `SetActiveWeapon` relies on for an unknown id.
    return dynamic_cast<const WeaponInfo*>(info);
}

void ForEachAssetUser(const ItemInfo& info, auto visit) {
    for (ItemAnimationGroup* group : info.AnimationGroups)
        visit(*group);
    visit(*info.SoundGroup);
    if (info.Model)
        visit(*info.Model);
}

/// A pointer that keeps the item's clips and model loaded.
template <class Item>
std::shared_ptr<const Item> Hold(const Item& item) {
    ForEachAssetUser(item, [](auto& assets) { assets.AddReference(); });
    // The deleter only gives up the assets and doesn't delete the item, which isn't owned here.
    // Copies of the pointer share this one reference.
    return {&item, [](const Item* held) { ForEachAssetUser(*held, [](auto& assets) { assets.RemoveReference(); }); }};
}

auto FindStack(auto& list, const ItemInfo& info) {
    // Compares addresses, so an equal copy of an item wouldn't be found.
    return std::ranges::find(list, &info, [](const auto& stack) { return stack.Item.get(); });
}

int SaturatedSum(int a, int b) {
    // Two counts of 2000000000 would overflow an `int`; a `double` holds their sum exactly.
    return TruncateTo<int>(static_cast<double>(a) + b);
}

} // namespace

EntityItems::EntityItems() {
    Add(Fist, 1);
}

void EntityItems::Add(std::string_view id, int count) {
    if (const ItemInfo* info = ItemsData::Info(id))
        Add(*info, count);
    else
        Log::Warning("Not found weapon: {}", id);
}

void EntityItems::Add(const ItemInfo& info, int count) {
    if (count > 0)
        Give(info, count);
    else
        Take(info, count);
    if (const WeaponInfo* weapon = AsWeapon(&info))
        OnWeaponsChanged.Raise(weapon->Slot);
}

void EntityItems::Give(const ItemInfo& info, int count) {
    auto held = Hold(info); // first, so that a refill doesn't reload the assets
    const WeaponInfo* weapon = AsWeapon(&info);
    // This may be the same weapon, being refilled. With ammo, 30 left and 50 given make 80;
    // without, the new count simply replaces the old.
    if (const WeaponInfo* replaced = weapon ? WeaponInSlot(weapon->Slot) : nullptr) {
        if (weapon->UseAmmo)
            count = SaturatedSum(count, Count(*replaced));
        Drop(*replaced);
        OnWeaponsChanged.Raise(weapon->Slot);
    }
    // Only an item that isn't a weapon can still have a stack here.
    if (const auto stack = FindStack(m_List, info); stack != m_List.end())
        stack->Count = SaturatedSum(stack->Count, count);
    else
        m_List.push_back({std::move(held), count});
    if (weapon)
        SetActiveWeapon(weapon->ID);
}

void EntityItems::Take(const ItemInfo& info, int change) {
    const auto stack = FindStack(m_List, info);
    // `change` is zero or negative: from a stack of 30, -10 leaves 20, while -40 drops it.
    if (stack == m_List.end() || (stack->Count += change) > 0)
        return;
    Drop(info);
    // Slot 0 falls back to the fist when another weapon there runs out. Taking the fist itself
    // doesn't bring it back.
    if (const WeaponInfo* weapon = AsWeapon(&info); weapon && weapon->Slot == 0 && weapon->ID != Fist)
        Add(Fist, 1);
}

void EntityItems::Drop(const ItemInfo& info) {
    // The item must be in the list, as erasing the end iterator is undefined.
    m_List.erase(FindStack(m_List, info));
}

void EntityItems::RemoveWeapons() {
    // Goes over a copy, because `Add` changes `m_List`.
    for (const Stack& stack : std::vector(m_List)) {
        if (AsWeapon(stack.Item.get()) && stack.Item->ID != Fist)
            Add(*stack.Item, -stack.Count);
    }
}

int EntityItems::Count(const ItemInfo& info) const {
    const auto stack = FindStack(m_List, info);
    return stack == m_List.end() ? 0 : stack->Count;
}

int EntityItems::Count(std::string_view id) const {
    const ItemInfo* info = ItemsData::Info(id);
    if (!info)
        throw Error("Not found weapon: {}", id);
    return Count(*info);
}

const WeaponInfo* EntityItems::WeaponInSlot(uint8_t slot) const {
    for (const Stack& stack : m_List) {
        if (const WeaponInfo* weapon = AsWeapon(stack.Item.get()); weapon && weapon->Slot == slot)
            return weapon;
    }
    return nullptr;
}

void EntityItems::SetActiveWeapon(std::string_view id) {
    const WeaponInfo* weapon = AsWeapon(ItemsData::Info(id));
    // The new hold is taken before the old one is released, so choosing the same weapon again
    // doesn't unload its assets.
    m_ActiveWeapon = weapon ? Hold(*weapon) : nullptr;
    OnActiveWeaponChange.Raise(weapon);
}

void EntityItems::SelectNearestUsableWeaponSlot(int step) {
    constexpr int SlotCount = MaxWeaponSlots + 1;
    int slot = m_ActiveWeapon ? m_ActiveWeapon->Slot : 0;
    for (int i = 0; i < MaxWeaponSlots; ++i) {
        // Adding `SlotCount` keeps the remainder from going negative: from slot 0, a step of -1
        // leads to the last slot. If no other slot has a weapon, the active one stays.
        slot = (slot + step + SlotCount) % SlotCount;
        if (const WeaponInfo* weapon = WeaponInSlot(static_cast<uint8_t>(slot)))
            return SetActiveWeapon(weapon->ID);
    }
}

} // namespace Drovik::Players
