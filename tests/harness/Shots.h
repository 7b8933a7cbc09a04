#pragma once

#include "game/players/RemotePlayer.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/characters/Character.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Testing {

/// What a fight needs of the server's side: weapons handed out, the shots that it hears and those that it passes on.
template <class Base>
class ShotsOn : public Base {
protected:
    using Base::Base;
    using Base::Me;
    using Base::Server;

    /// As the server's give-weapon order does; it is in hand once the call returns.
    Players::Weapon& Arm(int number, int ammo) {
        this->Send(Sandbox::Message(Sandbox::Rpc::GivePlayerWeapon).I32(number).I32(ammo));
        this->RunUntil([&] { return Me().Weapon() && Me().WeaponNumber() == number; });
        return *Me().Weapon();
    }

    /// The bullet records that the server has got since the last call.
    std::vector<Sandbox::BulletRecord> TakeShots() {
        this->Client().CatchUp(Server);
        std::vector<Sandbox::BulletRecord> shots;
        while (const auto message = Server.Take(Sandbox::Packet::BulletSync)) {
            Sandbox::Reader in(*message);
            shots.push_back(Sandbox::BulletRecord::Read(in));
        }
        return shots;
    }

    /// The damage reports that the server has got since the last call.
    std::vector<Sandbox::Reader> TakeDamageReports() {
        this->Client().CatchUp(Server);
        std::vector<Sandbox::Reader> reports;
        while (auto message = Server.Take(Sandbox::Rpc::PlayerGiveTakeDamage))
            reports.emplace_back(std::move(*message));
        return reports;
    }

    /// The last value that the page was given for the HUD's field.
    std::string HudValue(std::string_view field) {
        const std::string prefix = fmt::format("interface('Hud').info.{} = ", field);
        std::string value;
        for (const std::string& script : this->Page().Scripts) {
            if (script.starts_with(prefix))
                value = script.substr(prefix.size());
        }
        return value;
    }

    /// Has the other hold the weapon, as its on-foot records say, and raise it if `aims`.
    void HandTo(Players::RemotePlayer& other, int number, bool aims = false) {
        constexpr uint16_t AimKey = 1 << 7;
        const auto aimed = [&] { return !aims || other.Controller()->template IsAbilityTypeActive<Players::Aiming>(); };
        for (int i = 0; i < 20 && !(other.Weapon() && other.WeaponNumber() == number && aimed()); ++i) {
            Server.Send(Me().ID(), Sandbox::OnFootRecord{.Input = {.Keys = aims ? AimKey : uint16_t{0}},
                                                         .Position = this->Swapped(other.Object().Position()) +
                                                                     Vector3(0, 0, Sandbox::Player::HeightOffset),
                                                         .Weapon = static_cast<uint8_t>(number)}
                                       .Relayed(other.ID()));
            this->RunFor(2 * ManualScene::FrameTime);
        }
        ASSERT_TRUE(other.Weapon());
        ASSERT_TRUE(aimed());
    }
};

using ShotsTest = ShotsOn<PlayTest>;

} // namespace Drovik::Testing
