/*
 * Plays the local player on foot in the town and checks both the body in the scene and the
 * messages that reach the test server. Tests drive it with keys, a gamepad stick, page messages or
 * server RPCs, run frames, then compare positions with the records taken. The wire swaps the
 * scene's y and z and puts the height a metre above the feet, so a body standing at height 10 is
 * reported at z 11. Records pile up until taken, so tests empty them before a stretch they want to
 * measure.
 */
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/core/LayerManager.h"
#include "game/data/animations/Animations.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Climbing.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/services/Utils.h"
#include "game/world/objects/ObjectPool.h"
#include "sandbox/content/town/Layout.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/Wire.h"

#include <random>

namespace Drovik::Sandbox {
namespace {

using namespace testing;
using Testing::IsNear;

using OnFoot = Testing::PlayTest;

// Each is a single bit, and the tests compare the whole key field with it, so any other key held
// at the same time fails them.
constexpr uint16_t SprintKey = 1 << 3, JumpKey = 1 << 5, AnalogUpKey = 1 << 11;

std::string RestInHex(Reader in) {
    const std::string rest = in.Rest();
    // The bytes are made unsigned first, since a plain char above 127 may be negative.
    return Text::ToHex(std::vector<unsigned char>(rest.begin(), rest.end()));
}

TEST_F(OnFoot, ASpawnedPlayerStandsStillAndSaysLittle) {
    LaunchAndSpawn({3, 10, -4});
    EXPECT_EQ(Game::MainCamera().TargetTransform(), &Me().Object());
    // Whatever was sent around the spawn is thrown away, so that only the next ten seconds are
    // counted.
    TakeRecords();
    while (Server.Take(Packet::AimSync)) {
    }

    RunFor(10);
    const auto records = TakeRecords();
    // A player at rest reports about twice a second: 18 to 20 records in ten seconds.
    EXPECT_THAT(records.size(), AllOf(Ge(18u), Le(20u)));
    EXPECT_THAT(records, Each(AllOf(Field(&OnFootRecord::Position, IsNear(Vector3(3, -4, 11), 0.05f)),
                                    Field(&OnFootRecord::Health, 100))));
    int aims = 0;
    while (Server.Take(Packet::AimSync))
        ++aims;
    EXPECT_THAT(aims, AllOf(Ge(9), Le(10)));
}

TEST_F(OnFoot, KeysMoveTheBodyAndReachTheServer) {
    LaunchAndSpawn();
    // The first second and a half lets the speed settle. The distance covered in the one second
    // after it is then the speed in metres per second.
    const auto speedOverASecond = [&] {
        RunFor(1.5f);
        const Vector3 from = MyPosition();
        RunFor(1);
        return MyPosition() - from;
    };
    SetKey("w", true);
    EXPECT_THAT(speedOverASecond(), IsNear(Vector3(0, 0, 4.5f), 0.3f));
    OnFootRecord last = TakeRecords().back();
    EXPECT_THAT(last.Input, FieldsAre(0, 128, 0));
    // Speed on the wire is a fiftieth of metres per second: 4.5 is sent as 0.09.
    EXPECT_THAT(last.Speed * 50.f, IsNear(Vector3(0, 4.5f, 0), 0.3f));
    // The last record may be a little old while the body moves at 4.5 metres per second, hence the
    // loose tolerance.
    EXPECT_THAT(last.Position, IsNear(Swapped(MyPosition() + Math::Up), 0.4f));
    SetKey("space", true);
    EXPECT_THAT(speedOverASecond(), IsNear(Vector3(0, 0, 7), 0.4f));
    EXPECT_EQ(TakeRecords().back().Input.Keys, SprintKey);
    SetKey("space", false);
    SetKey("w", false);
    Engine::Input::Write("<Gamepad>/leftStick", Vector2(-0.54f, 0));
    EXPECT_NEAR(speedOverASecond().x, -1.5f, 0.5f);
    Engine::Input::Release("<Gamepad>");
    HoldKey("s", 0.5f);
    // Backwards is -128 in an unsigned 16-bit field: 65536 - 128 = 65408.
    EXPECT_THAT(TakeRecords().back().Input, FieldsAre(0, 65408, 0));

    // The body comes to rest and the old records go, so those taken next belong to the jump alone.
    RunFor(1.5f);
    TakeRecords();
    HoldKey("leftShift");
    RunFor(2);
    const auto jump = TakeRecords();
    // The jump key must be in exactly one record, although the jump itself spans several frames.
    // The height is 11 when standing, so the peak has to be at least 0.3 above that before the
    // body is back down.
    EXPECT_EQ(std::ranges::count(jump, JumpKey, [](auto& record) { return record.Input.Keys; }), 1);
    EXPECT_GT(std::ranges::max(jump, {}, [](auto& record) { return record.Position.z; }).Position.z, 11.3f);
    EXPECT_NEAR(jump.back().Position.z, 11, 0.05f);

    // The same key toggles: the first press sets the special action to 1 and the second returns it
    // to 0.
    for (const int action : {1, 0}) {
        HoldKey("c");
        RunFor(0.25f);
        EXPECT_EQ(TakeRecords().back().SpecialAction, action);
    }
}

TEST_F(OnFoot, ThePagesKeysAreEachReportedOnce) {
    LaunchAndJoin();
    const auto press = [&](std::string_view key) { Page().Post(ToText({{"type", "sendKeyEvent"}, {"keyName", key}})); };
    press("Y"); // there is no body yet
    Client().Spawn(Server);
    TakeRecords();
    // All five are posted before another frame runs, so they have to be spread over the records
    // that follow.
    for (const char* key : {"N", "Y", "AnalogUp", "analogleft", "2"})
        press(key);
    RunFor(0.25f);
    std::vector<std::pair<int, int>> reported;
    for (const OnFootRecord& record : TakeRecords())
        reported.emplace_back(record.Input.Keys, record.Weapon >> 6);
    // The top two bits of the weapon byte carry a key value beside the weapon. The first record
    // has the analog key with value 1, the second has value 2, and the third shows everything
    // released; the press made before the spawn adds nothing.
    EXPECT_THAT(reported, ElementsAre(Pair(AnalogUpKey, 1), Pair(0, 2), Pair(0, 0)));
}

TEST_F(OnFoot, OnlyWhatIsLowOrGentleEnoughIsClimbed) {
    LaunchAndSpawn();
    for (const Town::Climb& climb : Town::Climbs) {
        // Two metres short of the foot of the climb, with the feet on the ground at 10.
        Send(Message(Rpc::SetPlayerPos).Vec({climb.X, Town::Climb::FootZ - 2, 11}));
        Send(Message(Rpc::SetPlayerFacingAngle).F32(0));
        RunUntil([] { return !Me().IsFreezed(); });
        RunFor(0.5f);
        // Walking follows the camera's direction, so the camera must look at the climb before the
        // key goes down.
        Send(Message(Rpc::SetCameraBehindPlayer));
        SetKey("w", true);
        // The highest point of the four seconds counts, not where the player ends up.
        float top = 0;
        for (int frame = 0; frame < 4 / FrameTime; ++frame, RunFrame())
            top = std::max(top, MyPosition().y - Town::GroundHeight);
        SetKey("w", false);
        RunFor(1.5f);
        // Both limits are exclusive: a step of 0.3 at a gentle angle must be climbed to the full
        // height, while a step of 0.45 or a slope of 60 degrees must stop the player below half a
        // metre.
        if (climb.StepHeight < 0.45f && climb.Angle < 60)
            EXPECT_NEAR(top, Town::Climb::Height, 0.1f) << climb.X;
        else
            EXPECT_LT(top, 0.5f) << climb.X;
    }
}

/// The wire's height is a metre above the feet: one sent at the road's own height buries the feet in it. The player
/// comes up onto the road, on the line where the square's tile meets the next one north too.
TEST_F(OnFoot, APlayerPutIntoTheRoadStandsOnIt) {
    LaunchAndSpawn();
    constexpr float Seam = Town::TileSize / 2;
    for (const float z : {Seam, Seam - 2}) {
        Send(Message(Rpc::SetPlayerPos).Vec({30, z, Town::RoadHeight}));
        RunUntil([] { return !Me().IsFreezed(); });
        RunFor(1);
        EXPECT_THAT(MyPosition(), IsNear(Vector3(30, Town::RoadHeight, z), 0.05f)) << z;
    }
}

TEST_F(OnFoot, AMovingPlatformCarriesThePlayer) {
    LaunchAndSpawn({0, 10, -55});
    // Reads the position afresh at each call, since the platform keeps moving.
    const auto platform = [] { return ObjectPool::Get(1)->GetPosition(); };
    RunUntil([&] { return std::abs(platform().x) < 1; });
    // One metre of the 1.1 is the wire's offset from the feet, which leaves the feet a tenth of a
    // metre above the platform's position.
    Send(Message(Rpc::SetPlayerPos).Vec(Swapped(platform() + Math::Up * 1.1f)));
    // Frames an eighth as long keep the platform from travelling far between the frame that ends
    // the freeze and the check that sees it.
    RunUntil([] { return !Me().IsFreezed(); }, FrameTime / 8);
    RunFor(0.5f);
    const Vector3 start = MyPosition(), onBoard = start - platform();
    RunFor(3);
    EXPECT_GT(Math::Distance(start, MyPosition()), 5);
    // The player has moved over five metres while the offset from the platform hardly changed, so
    // it was carried rather than left behind.
    EXPECT_THAT(MyPosition() - platform(), IsNear(onBoard, 0.2f));
}

TEST_F(OnFoot, TheDeadRespawn) {
    LaunchAndJoin();
    Send(Message(Rpc::SetPlayerHealth).F32(0)); // there is no body yet
    Receive(Rpc::Death);
    Client().Spawn(Server);
    Receive(Rpc::Spawn);
    // Walks off the spawn point, so that the position checked after the respawn can't be the place
    // of death.
    HoldKey("w", 2);

    Page().Post(R"({"type": "sendChatInput", "text": "/kill"})");
    EXPECT_EQ(RestInHex(Receive(Rpc::Death)), "ffffff");
    const double died = Engine::Time::Now();
    Receive(Rpc::Spawn);
    EXPECT_GE(Engine::Time::Now() - died, 3.9);
    Client().CatchUp(Server);
    RunFor(1);
    EXPECT_THAT(TakeRecords().back(), AllOf(Field(&OnFootRecord::Position, IsNear(Vector3(0, 0, 11), 0.3f)),
                                            Field(&OnFootRecord::Health, 100)));
    EXPECT_EQ(Game::MainCamera().Mode(), CameraMode::Ped);
    HoldKey("w", 2);
    EXPECT_GT(MyPosition().z, 5);
}

TEST_F(OnFoot, TheServerCommandsThePlayer) {
    const PlayerId id = LaunchAndSpawn();
    // At rest a record goes out about every half second, so 0.6 seconds is enough for at least one
    // and back() has something to return.
    const auto nextRecord = [&] {
        RunFor(0.6f);
        return TakeRecords().back();
    };
    Send(Message(Rpc::SetPlayerHealth).F32(300));
    Send(Message(Rpc::SetPlayerArmour).F32(-2.5f));
    // Records limit health and armour to 0 to 255, so 300 becomes 255 and -2.5 becomes 0, while
    // the page still gets the armour as it was sent.
    EXPECT_THAT(nextRecord(), AllOf(Field(&OnFootRecord::Health, 255), Field(&OnFootRecord::Armour, 0)));
    EXPECT_EQ(Page().CountScripts("interface('Hud').info.armour = -2.5"), 1u);

    Send(Message(Rpc::SetPlayerFacingAngle).F32(90));
    // With control off, a second of holding the key must leave the body at its spawn point.
    Send(Message(Rpc::TogglePlayerControllable).U8(0));
    HoldKey("w", 1);
    EXPECT_THAT(MyPosition(), IsNear(Vector3(0, 10, 0), 0.05f));
    Send(Message(Rpc::TogglePlayerControllable).U8(1));
    RunFor(0.25f);
    // Angles grow anticlockwise from north, so 90 faces west, which is minus right.
    EXPECT_THAT(Me().Object().Forward(), IsNear(-Math::Right, 0.01f));

    Send(Message(Rpc::ApplyAnimation).U16(id).Str8("PED").Str8("Weapon_Crouch").F32(1).Bit(true).Zeros(3).I32(0));
    EXPECT_EQ(nextRecord().Animation, Animations::GetID("ped/weapon_crouch"));
    Send(Message(Rpc::ClearAnimations).U16(id));
    EXPECT_EQ(nextRecord().Animation, 0);

    Send(Message(Rpc::SetPlayerInterior).U8(3));
    EXPECT_EQ(RestInHex(Receive(Rpc::OnInteriorChanged)), "03");

    // A coordinate that isn't a number and one that is far too large must each be reported as a
    // problem. Taking the problems here also checks that nothing else went wrong before.
    Send(Message(Rpc::SetPlayerPos).Vec({NAN, 0, 0}));
    Send(Message(Rpc::SetPlayerPos).Vec({1e30f, 0, 0}));
    EXPECT_THAT(TakeProblems(), ElementsAre(StartsWith("RPC Exception"), StartsWith("RPC Exception")));
}

TEST_F(OnFoot, AWeaponIsHeldReportedAndTakenAway) {
    constexpr int Bat = 5;
    LaunchAndSpawn();
    Receive(Packet::WeaponsUpdate); // what a spawn brings
    Send(Message(Rpc::ResetPlayerWeapons));
    // Both earlier updates are taken first, so that the next one received is the bat's.
    Receive(Packet::WeaponsUpdate);
    Send(Message(Rpc::GivePlayerWeapon).I32(Bat).I32(1));
    // The 05 is the bat and 0100 is the amount 1, low byte first. After the reset below, the same
    // entry comes with both set to zero.
    EXPECT_EQ(RestInHex(Receive(Packet::WeaponsUpdate)), Testing::Hex("ffff ffff 01 05 0100"));
    RunFor(0.1f);
    EXPECT_EQ(TakeRecords().back().Weapon, Bat);
    EXPECT_EQ(Me().Weapon()->Object().Parent()->Name(), "RightHand");

    // With one weapon owned, stepping on goes to empty hands and then back to the bat.
    for (const bool isHeld : {false, true}) {
        Page().Post(R"({"type": "nextWeapon"})");
        RunFrame();
        EXPECT_EQ(Me().Weapon() != nullptr, isHeld);
    }
    for (const auto& [key, isHeld] : {std::pair{"e", false}, {"q", true}}) { // the keys do as the page's button
        HoldKey(key);
        EXPECT_EQ(Me().Weapon() != nullptr, isHeld) << key;
    }
    Send(Message(Rpc::ResetPlayerWeapons));
    EXPECT_EQ(RestInHex(Receive(Packet::WeaponsUpdate)), Testing::Hex("ffff ffff 01 00 0000"));
    EXPECT_EQ(Me().Weapon(), nullptr);
}

TEST_F(OnFoot, TapsBlowsAndMapClicksAreReported) {
    LaunchAndSpawn();
    Players::RemotePlayer& other = AddOther({1, 10, 2});
    const Vector3 onScreen = Engine::Camera::Main()->WorldToViewportPoint(other.Object().Position() + Math::Up);
    // This tap misses the other player and must send nothing. The check that no second event is
    // waiting proves it.
    Page().Post("!onScreenTap&0.5&0.99");
    Page().Post(fmt::format("!onScreenTap&{}&{}", onScreen.x, onScreen.y));
    EXPECT_THAT(Receive(Custom::ScriptingEvent).Rest(), HasSubstr("OnEntitySelected"));
    EXPECT_FALSE(Server.Take(Custom::ScriptingEvent));

    Page().Post(R"({"type": "onMapClick", "position": {"x": 20, "y": 30}})");
    // The click gives only two coordinates; the height comes from the client.
    EXPECT_THAT(Receive(Rpc::MapMarker).Vec(), IsNear(Vector3(20, 30, 11.5f), 0.01f));

    Me().Damage(other, *Utils::FindRecursive(Me().Object(), "Head")->Get<Engine::Collider>());
    Reader damage = Receive(Rpc::PlayerGiveTakeDamage);
    // Braces make the reads run from left to right, which is the order of the fields on the wire;
    // arguments in parentheses would have no fixed order.
    EXPECT_THAT((std::tuple{damage.Bit(), damage.U16(), damage.F32(), damage.I32(), damage.I32()}),
                FieldsAre(true, other.ID(), 5, 0, 3));
}

TEST_F(OnFoot, TenMinutesOfRandomWalkingNeitherFallThroughNorStick) {
    // A sixteenth of a second is a harsh step for collisions, and divides a second exactly. Thirty
    // rounds of twenty seconds make the ten minutes.
    constexpr float LongFrame = 1.f / 16;
    const Vector3 playground(0, 10, Town::Climb::FootZ + 4);
    LaunchAndSpawn(playground - Vector3(0, 0, 8));
    // The fixed seed gives the same walk each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 30; ++round) {
        const Vector3 start = MyPosition();
        float farthest = 0;
        for (int second = 0; second < 20; ++second) {
            // Often back towards the stairs and slopes, where there is most to get caught on.
            const Vector3 home = Engine::Camera::Main()->Object().InverseTransformPoint(playground);
            const bool goesHome = Math::Distance(MyPosition(), playground) > 25 && random() % 3 > 0;
            // The target is in the camera's space, where z is ahead and x is right. A home
            // straight to the right gives a quarter turn, and the stick gets (1, 0). Otherwise the
            // angle is random, from 0 to 6.27, nearly a full turn.
            const float angle = goesHome ? std::atan2(home.x, home.z) : static_cast<float>(random() % 628) / 100;
            Engine::Input::Write("<Gamepad>/leftStick", Vector2(std::sin(angle), std::cos(angle)));
            // Each second every key is drawn again: sprint is held one time in 3, jump one in 4,
            // crouch one in 15.
            for (const auto& [key, odds] : {std::pair{"space", 3u}, {"leftShift", 4u}, {"c", 15u}})
                SetKey(key, random() % odds == 0);
            for (int frame = 0; frame < 1 / LongFrame; ++frame) {
                RunFrame(LongFrame);
                ASSERT_GT(MyPosition().y, Town::RoadHeight - 0.6f) << PrintToString(MyPosition());
            }
            farthest = std::max(farthest, Math::Distance(start, MyPosition()));
            // A climb eases the body against the face and moves it with its collisions off, yet keeps it clear.
            const Engine::Sphere chest{MyPosition() + Math::Up * 0.9f, 0.1f};
            ASSERT_FALSE(Engine::Physics::OverlapsAny(
                chest, {.Layers = Engine::MaskOf(LayerManager::Default), .Triggers = Engine::Triggers::Ignore}))
                << PrintToString(MyPosition());
        }
        // A player who never got two metres from where the round began has been stuck for twenty
        // seconds.
        ASSERT_GT(farthest, 2) << PrintToString(MyPosition());
        TakeRecords();
    }
}

} // namespace
} // namespace Drovik::Sandbox
