/*
 * Fires weapons on both sides of the connection and checks what is reported, counted and hurt. Our
 * own shots go through Weapon::Shot(), and TakeShots() gives the records that came of them.
 * Another player's shots are made up as records, which the server passes on under the shooter's
 * id; the client then plays them and reports the damage. Records are in the server's axes, so
 * positions go through Swapped() before they are sent or compared.
 */
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/Fire.h"
#include "game/players/characters/Character.h"
#include "tests/harness/Shots.h"

namespace Drovik::Sandbox {
namespace {

using namespace Players;
using Target = BulletRecord::Target;
using Testing::IsNear;

constexpr int DesertEagle = 24, Shotgun = 25, CombatShotgun = 27, Camera = 43;

class Shooting : public Testing::ShotsTest {
protected:
    /// Into the ground two metres ahead.
    void ShootDown(Weapon& weapon) {
        // From 1.6 above the feet to a point at the height of the feet, so on level ground the ray
        // must meet it.
        const Vector3 eye = MyPosition() + Vector3(0, 1.6f, 0);
        weapon.Shot(eye, MyPosition() + Me().Object().Forward() * 2.f);
    }

    /// What another player's client would have the server pass on.
    void RelayShot(const RemotePlayer& shooter, const BulletRecord& record) {
        Server.Send(Me().ID(), record.Relayed(shooter.ID()));
        Client().CatchUp(Server);
    }
};

TEST_F(Shooting, EveryRayIsReportedAndTheHudKeepsCount) {
    LaunchAndSpawn();
    Weapon& gun = Arm(CombatShotgun, 5); // a clip of 8, in a slot of its own
    EXPECT_EQ(gun.AmmoInClip, 5) << "fewer than a clip: all of them";
    ShootDown(gun);
    const std::vector<BulletRecord> shots = TakeShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].HitType, Target::Object) << "the ground";
    EXPECT_EQ(shots[0].HitId, 0);
    EXPECT_EQ(shots[0].Weapon, CombatShotgun);
    EXPECT_THAT(shots[0].Origin, IsNear(Swapped(gun.Object().Position()), 0.01f));
    // The record's z is the height, which is y for the client.
    EXPECT_NEAR(shots[0].HitPosition.z, MyPosition().y, 0.2f);
    EXPECT_EQ(gun.AmmoInClip, 4);
    EXPECT_EQ(HudValue("ammoInClip"), "4");
    EXPECT_EQ(HudValue("totalAmmo"), "4");

    // Four rounds are left, so 20 more make 24. The clip stays as it is until the reload, which
    // fills it to 8 and not beyond.
    Arm(CombatShotgun, 20);
    EXPECT_EQ(HudValue("totalAmmo"), "24") << "a grant for the weapon in hand";
    gun.Reload();
    EXPECT_EQ(gun.AmmoInClip, 8) << "a whole clip";
    EXPECT_EQ(HudValue("ammoInClip"), "8");

    Weapon& shotgun = Arm(Shotgun, 3); // with the ammunition of the slot's last weapon
    // Counted after Arm(), since the three new rounds join what the slot already held.
    const int shells = Me().Items.Count("Shotgun");
    ShootDown(shotgun);
    EXPECT_EQ(TakeShots().size(), 5u) << "one record a pellet";
    EXPECT_EQ(Me().Items.Count("Shotgun"), shells - 1) << "one round";

    Weapon& camera = Arm(Camera, 10);
    // Drops the scripts of the earlier shots, so that the count below is of this one alone.
    Page().TakeScripts();
    ShootDown(camera);
    EXPECT_TRUE(TakeShots().empty());
    EXPECT_EQ(Page().CountScripts("interface('Camera').onShootTaken()"), 1u);
    EXPECT_EQ(Me().Items.Count("Camera"), 9);
}

// The three shots that must do nothing come first, each with a second of play in which a late
// report would show. The fourth has the same muzzle, chest and weapon as the third and differs
// only in whom it names, so the id decides.
TEST_F(Shooting, AnothersShotHurtsUsAndIsReportedButAMissOrAStrangerIsNot) {
    LaunchAndSpawn();
    RemotePlayer& other = AddOther(MyPosition() + Vector3(4, 0, 0));
    HandTo(other, DesertEagle);
    const Vector3 muzzle = Swapped(other.Object().Position() + Vector3(0, 1.4f, 0));
    const Vector3 chest = Swapped(MyPosition() + Vector3(0, 1.2f, 0));

    RelayShot(other, {.Origin = muzzle, .HitPosition = Vector3(0), .Weapon = DesertEagle});
    RunFor(1);
    EXPECT_EQ(TakeDamageReports().size(), 0u) << "a miss";
    Server.Send(Me().ID(), BulletRecord{.Origin = muzzle, .HitPosition = chest, .Weapon = DesertEagle}.Relayed(999));
    RunFor(1);
    EXPECT_EQ(TakeDamageReports().size(), 0u) << "from nobody";
    RelayShot(other,
              {.HitType = Target::Player, .HitId = 998, .Origin = muzzle, .HitPosition = chest, .Weapon = DesertEagle});
    RunFor(1);
    EXPECT_EQ(TakeDamageReports().size(), 0u) << "at nobody";

    // Read before the shot, for the loss of health may come some frames after the report.
    const float health = Me().Health();
    Page().TakeScripts();
    RelayShot(
        other,
        {.HitType = Target::Player, .HitId = Me().ID(), .Origin = muzzle, .HitPosition = chest, .Weapon = DesertEagle});
    // A Reader moves on with each read, so these checks must stay in the order of the message's
    // fields.
    Reader report = Receive(Rpc::PlayerGiveTakeDamage);
    EXPECT_TRUE(report.Bit());
    EXPECT_EQ(report.U16(), other.ID());
    EXPECT_GT(report.F32(), 0);
    EXPECT_EQ(report.I32(), DesertEagle);
    EXPECT_EQ(report.I32(), 3);
    RunUntil([&] { return Me().Health() < health; });
    EXPECT_EQ(Page().CountScripts("info.ammoInClip"), 0u) << "the other's clip is not ours";
}

TEST_F(Shooting, AShotgunsPelletsAreOneShotOfFiveRays) {
    LaunchAndSpawn();
    RemotePlayer& other = AddOther(MyPosition() + Vector3(3, 0, 0));
    HandTo(other, Shotgun, true); // with its gun raised, the first pellet's record fires at once
    const BulletRecord pellet{.HitType = Target::Player,
                              .HitId = Me().ID(),
                              .Origin = Swapped(other.Object().Position() + Vector3(0, 1.4f, 0)),
                              .HitPosition = Swapped(MyPosition() + Vector3(0, 1.2f, 0)),
                              .Weapon = Shotgun};
    // All five are sent before the client catches up, so they arrive together, as one shot's
    // pellets do.
    for (int i = 0; i < 5; ++i)
        Server.Send(Me().ID(), pellet.Relayed(other.ID()));
    Client().CatchUp(Server);
    RunFor(0.5f); // past the end of the shot's clip, but within the shotgun's delay
    EXPECT_FALSE(other.Controller()->IsAbilityTypeActive<Fire>()) << "no second shot waits";
    // A second shot of five rays would make ten reports.
    EXPECT_EQ(TakeDamageReports().size(), 5u) << "each of the five rays of one shot hits";
}

} // namespace
} // namespace Drovik::Sandbox
