/*
 * Fires guns through the client and checks the bullet records, the ammunition left and the health
 * lost. The first test arms a table of weapons in turn and takes one shot with each. The second
 * has one client play both shooter and victim by relaying its own hit back to it, then follows the
 * damage report until client and server agree on the health.
 */
#include "game/net/Protocol.h"
#include "game/players/characters/Character.h"
#include "tests/harness/Shots.h"

namespace Drovik::Sandbox {
namespace {

using namespace Players;
using namespace testing;
using Target = BulletRecord::Target;

constexpr int DesertEagle = 24;

class Guns : public Testing::ShotsTest {
protected:
    void SetUp() override { LaunchAndSpawn(); }

    /// The middle of a body, in the client's axes.
    static Vector3 ChestOf(const Players::Player& player) { return player.Object().Position() + Vector3(0, 1.2f, 0); }
};

TEST_F(Guns, EachGunReportsItsRaysUnderItsNumberAndCountsOneRoundAShot) {
    const struct {
        int Number;
        const char* Item;
        size_t Records;
    } guns[]{
        {22, "Colt45", 1},        {23, "Silenced", 1},    {24, "DesertEagle", 1}, {25, "Shotgun", 5},
        {27, "CombatShotgun", 1}, {29, "MP5", 1},         {30, "AK-47", 1},       {31, "M4", 1},
        {33, "Rifle", 1},         {34, "SniperRifle", 1}, {43, "Camera", 0},
    };
    constexpr int Rounds = 50;
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun.Item);
        Me().Items.RemoveWeapons();
        RunFrame();
        Weapon& weapon = Arm(gun.Number, Rounds);
        ASSERT_EQ(weapon.Info.ID, gun.Item);
        const int clip = weapon.AmmoInClip;
        ASSERT_GT(clip, 0);
        // Drops what was recorded before, so that the count below is of this shot alone.
        TakeShots();
        // Into the ground two metres ahead.
        weapon.Shot(MyPosition() + Vector3(0, 1.6f, 0), MyPosition() + Me().Object().Forward() * 2.f);

        const std::vector<BulletRecord> shots = TakeShots();
        EXPECT_EQ(shots.size(), gun.Records);
        for (const BulletRecord& shot : shots) {
            EXPECT_EQ(shot.Weapon, gun.Number);
            EXPECT_EQ(shot.HitType, Target::Object);
        }
        // Rays and rounds are counted apart: the shotgun sends five records yet its 50 rounds
        // become 49, and the camera sends none but still uses one.
        EXPECT_EQ(weapon.AmmoInClip, clip - 1);
        EXPECT_EQ(Me().Items.Count(gun.Item), Rounds - 1);
        EXPECT_EQ(HudValue("ammoInClip"), std::to_string(clip - 1));
        EXPECT_EQ(HudValue("totalAmmo"), std::to_string(Rounds - 1));
    }
}

/// The other client's view, played by this one: the server hands each of our shots back as the victim's, turned half
/// round about the middle between the two, so that our player stands where the victim stood and is hit as it was.
TEST_F(Guns, TheVictimsClientReportsAShotAndTheServerTakesItsHealth) {
    RemotePlayer& victim = AddOther(MyPosition() + Vector3(0, 0, 4));
    HandTo(victim, DesertEagle);
    const Vector3 middle = Swapped(Math::Lerp(MyPosition(), victim.Object().Position(), 0.5f));
    const auto mirrored = [middle](const Vector3& point) {
        // With the shooter at y = 0 and the victim at y = 4, middle.y is 2: an origin at 0 goes to
        // 4 and a hit at 4 comes back to 0. Height is kept.
        return Vector3(2 * middle.x - point.x, 2 * middle.y - point.y, point.z); // the wire's z is up
    };
    const PlayerId me = Me().ID(), twin = victim.ID();
    Server.On(Packet::BulletSync, [=, this](Sandbox::Player&, Reader& in) {
        BulletRecord shot = BulletRecord::Read(in);
        // Only hits on the twin go back; a miss relayed with our own id as its target would count
        // as a hit on us.
        if (shot.HitType != Target::Player || shot.HitId != twin)
            return;
        shot.HitId = me;
        shot.Origin = mirrored(shot.Origin);
        shot.HitPosition = mirrored(shot.HitPosition);
        Server.Send(me, shot.Relayed(twin));
    });
    Weapon& gun = Arm(DesertEagle, 10);
    TakeDamageReports();
    const float health = Me().Health();

    gun.Shot(ChestOf(Me()) + Vector3(0, 0.3f, 0), ChestOf(victim));
    std::vector<Reader> reports;
    // Taking the reports empties them, so the batch that ends the wait has to be kept here for the
    // checks below.
    RunUntil([&] { return !(reports = TakeDamageReports()).empty(); });
    ASSERT_THAT(reports, SizeIs(1));
    Reader& report = reports.front();
    // The reads must stay in this order, as each one moves the reader on to the next field.
    EXPECT_TRUE(report.Bit()) << "taken";
    EXPECT_EQ(report.U16(), twin);
    EXPECT_EQ(report.F32(), Network::Protocol::WeaponDamage[DesertEagle]);
    EXPECT_EQ(report.I32(), DesertEagle);
    RunUntil([&] { return Me().Health() < health; });
    EXPECT_EQ(Me().Health(), health - Network::Protocol::WeaponDamage[DesertEagle]);
    EXPECT_EQ(Server.Find(me)->Health, health - Network::Protocol::WeaponDamage[DesertEagle]);
}

} // namespace
} // namespace Drovik::Sandbox
