#include "game/players/Weapon.h"

#include "game/data/definitions/Definitions.h"
#include "game/webview/WebViewSystem.h"

namespace Drovik::Players {

void Weapon::OnCreate() {
    if (Info.ID == "AK-47") // its model is askew
        Object().SetLocalRotation(Math::Euler(0, 5, 0));
    Reload();
    UpdateHUD();
}

void Weapon::Update() {
    EntityItems& items = m_Player->Items;
    if (items.ActiveWeapon() != &Info || items.Count(Info) > 0)
        return;
    if (const WeaponInfo* fallback = items.WeaponInSlot(0))
        items.SetActiveWeapon(fallback->ID);
}

void Weapon::Reload() {
    const auto* definition = dynamic_cast<const WeaponDefinition*>(Info.Model);
    const int clipSize = definition ? definition->AmmoInClip : 0, count = m_Player->Items.Count(Info);
    AmmoInClip = clipSize > 0 ? std::min(clipSize, count) : count;
}

void Weapon::UpdateHUD() const {
    if (m_Player->IsRemote())
        return;
    WebViewSystem::Run("interface('Hud').info.ammoInClip = {}", AmmoInClip);
    WebViewSystem::Run("interface('Hud').info.totalAmmo = {}", m_Player->Items.Count(Info));
}

} // namespace Drovik::Players
