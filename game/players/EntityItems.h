#pragma once

#include "engine/base/Event.h"
#include "game/data/items/ItemInfo.h"

namespace Drovik::Players {

/// A player's inventory: a count of each item, at most one weapon a slot, and the weapon in hand. The assets of all of
/// these stay loaded.
class EntityItems {
public:
    /// The slots run from 0 to this.
    static constexpr uint8_t MaxWeaponSlots = 12;
    static constexpr std::string_view Fist = "Fist";

    /// Holds the fist.
    EntityItems();

    /// A count that isn't above 0 takes away. An added weapon replaces the one in its slot, takes over its ammunition
    /// and becomes the active one.
    void Add(std::string_view id, int count);
    void Add(const ItemInfo& info, int count);
    /// All but the fist.
    void RemoveWeapons();

    int Count(const ItemInfo& info) const;
    /// Throws for an unknown id.
    int Count(std::string_view id) const;
    bool Has(std::string_view id) const { return Count(id) > 0; }
    /// Null if it is empty.
    const WeaponInfo* WeaponInSlot(uint8_t slot) const;

    /// It stays active when it is used up. Null only after activating what is no weapon.
    const WeaponInfo* ActiveWeapon() const { return m_ActiveWeapon.get(); }
    void SetActiveWeapon(std::string_view id);
    void NextWeapon() { SelectNearestUsableWeaponSlot(1); }
    void PreviousWeapon() { SelectNearestUsableWeaponSlot(-1); }

    Engine::Event<const WeaponInfo*> OnActiveWeaponChange;
    Engine::Event<uint8_t> OnWeaponsChanged; ///< with the slot

private:
    struct Stack {
        std::shared_ptr<const ItemInfo> Item; ///< holds the references to its assets
        int Count = 0;
    };

    void Give(const ItemInfo& info, int count);
    void Take(const ItemInfo& info, int change);
    void Drop(const ItemInfo& info);
    void SelectNearestUsableWeaponSlot(int step);

    std::vector<Stack> m_List;
    std::shared_ptr<const WeaponInfo> m_ActiveWeapon;
};

} // namespace Drovik::Players
