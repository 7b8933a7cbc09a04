/*
 * Scenario tests send a running client the messages of a server and check what then stands in the
 * world or reaches the page. A message first creates the entity, and its model arrives over later
 * frames, so the tests wait for a model before they look at it. Messages give the height last and
 * the engine has it second: a race checkpoint sent to {30, 40, 16} stands at (30, 16, 40). The
 * ground where the player spawns is at height 10.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/players/characters/Character.h"
#include "game/world/entities/ActorsPool.h"
#include "game/world/entities/Checkpoint.h"
#include "game/world/entities/PickupPool.h"
#include "game/world/entities/Text3DLabelPool.h"
#include "sandbox/server/rules/Placing.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Sandbox {
namespace {

using namespace Entities;
using Testing::IsNear;

/// The player stands in the middle of the square and looks north.
class WorldEntities : public Testing::PlayTest {
protected:
    // Crate and Car are model ids, Head is a bone. A car is a known model that neither an actor
    // nor an attachment accepts.
    static constexpr int Crate = 1000, Car = 400, Head = 2;

    WorldEntities() {
        LaunchAndSpawn({0, 10, 0});
        RunFor(0.5f);
    }

    void GoTo(const Vector3& feet) {
        // The position sent is a metre above the feet: for feet at (4, 10, 3.6) the message
        // carries {4, 3.6, 11}.
        Send(Message(Rpc::SetPlayerPos).Vec(Swapped(feet + Math::Up)));
        // Being near isn't enough, as the player may still be held in place after the move. The
        // feet should be given on the ground, since a fall of more than half a metre breaks the
        // condition.
        RunUntil([&] { return Math::Distance(MyPosition(), feet) < 0.5f && !Me().IsFreezed(); });
        RunFor(0.25f);
    }

    void AwaitModel(const Engine::Component& owner) {
        RunUntil([&] { return owner.Object().GetInChildren<Engine::MeshRenderer>() != nullptr; });
    }

    // The actor must already be in the pool, as the entry is dereferenced unchecked. The id is the
    // pool's: NPC 30 is 1030 here.
    Actor& AwaitActor(int id) {
        RunUntil([id] { return ActorsPool::Get(id)->IsCharacterStarted(); });
        return *ActorsPool::Get(id);
    }

    // A label without an element counts as hidden, but the label itself must exist. The wait lets
    // its visibility follow the latest change.
    bool IsShown(uint16_t label) {
        RunFor(0.25f);
        const Engine::Ui::Label* element = Text3DLabelPool::Get(label)->Element();
        return element && element->Visible;
    }
};

TEST_F(WorldEntities, AnActorStandsWhereItIsPut) {
    Send(Placing::Actor(50, 1, {3, 8, 11}, 90));
    Send(Placing::Actor(50, 2, {9, 9, 11}, 0)); // the first stays
    const Engine::Ref<Actor> actor = AwaitActor(50);
    RunFor(1);
    // Height 11 becomes 10, as an actor's place too is sent a metre above its feet. Angles run
    // anticlockwise from north, so 90 looks west.
    EXPECT_THAT(actor->Object().Position(), IsNear(Vector3(3, 10, 8), 0.05f));
    EXPECT_THAT(actor->Object().Forward(), IsNear(-Math::Right, 0.01f));

    Send(Message(Rpc::WorldActorRemove).U16(50));
    RunFrame();
    EXPECT_FALSE(actor);
}

TEST_F(WorldEntities, AnNpcLandsWalksAndObeys) {
    Send(Placing::Npc(30, 1, {5, 5, 40}, 0));
    Actor& npc = AwaitActor(1030);
    EXPECT_THAT(npc.Object().Position(), IsNear(Vector3(5, 10, 5), 0.05f));
    EXPECT_TRUE(npc.IsTagsVisible());

    // At 2 m/s for 2 s the NPC gets from 5 to 9. If it ignored the stop, the further second would
    // take it to 11.
    Send(Placing::NpcGoTo(30, {5, 25, 11}, 2));
    RunFor(2);
    Send(Message(Rpc::NpcStopMoving).I32(30));
    RunFor(1);
    EXPECT_THAT(npc.Object().Position(), IsNear(Vector3(5, 10, 9), 0.2f));

    Send(Message(Rpc::NpcSetPosition).I32(30).Vec({-5, 5, 11}));
    Send(Message(Rpc::NpcSetFacingAngle).I32(30).F32(270));
    Send(Message(Rpc::NpcSetHealth).I32(30).F32(80));
    // Sent after the health, so that lowering the maximum to 60 has to cut the 80 already set.
    Send(Message(Rpc::NpcSetMaxHealth).I32(30).F32(60));
    Send(Message(Rpc::NpcSetArmour).I32(30).F32(50));
    Send(Message(Rpc::NpcSetTagsVisible).I32(30).I32(0));
    Send(Message(Rpc::NpcSetModel).I32(30).I32(2));
    Send(Placing::NpcLoop(30, "PED", "NULL"));
    Send(Placing::NpcLoop(30, "PED", "Idle_Chat"));
    // The changes above are sent before the new model is in place, so the checks below also show
    // that they outlast the swap.
    RunUntil([&] { return npc.Controller()->ModelInfo().ID == 2; });
    RunFor(0.5f);
    EXPECT_THAT(npc.Object().Position(), IsNear(Vector3(-5, 10, 5), 0.05f));
    EXPECT_THAT(npc.Object().Forward(), IsNear(Math::Right, 0.01f));
    EXPECT_EQ(std::tuple(npc.Health(), npc.Armour(), npc.IsTagsVisible()), std::tuple(60, 50, false));

    Send(Message(Rpc::NpcDestroy).I32(30));
    EXPECT_FALSE(ActorsPool::Get(1030));
}

TEST_F(WorldEntities, AnNpcIdNeverReachesAnotherActor) {
    Send(Placing::Actor(50, 1, {3, 8, 11}, 0));
    // Added to the first NPC id, 1000, each could go astray: -950 gives 50, the actor's own id;
    // 64586 gives 65586, which is 50 again in 16 bits; INT32_MAX overflows.
    for (const int32_t id : {-950, 65536 - 950, INT32_MAX}) {
        Send(Placing::Npc(id, 1, {}, 0));
        EXPECT_EQ(TakeProblems().size(), 1u);
        Send(Message(Rpc::NpcDestroy).I32(id));
    }
    EXPECT_TRUE(ActorsPool::Get(50));

    Send(Placing::Actor(Actor::FirstNpcID + 30, 1, {}, 0)); // nor does an actor reach an NPC's
    EXPECT_EQ(TakeProblems().size(), 1u);
    EXPECT_FALSE(ActorsPool::Get(Actor::FirstNpcID + 30));
}

TEST_F(WorldEntities, APickupReportsEachTimeThePlayerEntersIt) {
    // An id of 70000 doesn't fit in 16 bits, so it must keep its full width on the way in and in
    // the report.
    Send(Placing::Pickup(70000, Crate, {4, 4, 10.5f}));
    AwaitModel(*PickupPool::Get(70000));
    // Another player standing in the pickup must not count as this one entering it.
    AddOther({4, 10, 4});
    Client().CatchUp(Server);
    EXPECT_FALSE(Server.Take(Rpc::PickedUpPickup));

    for (int visit = 0; visit < 2; ++visit) {
        GoTo({4, 10, 3.6f});
        EXPECT_EQ(Receive(Rpc::PickedUpPickup).I32(), 70000);
        // Without leaving, the second visit would be no new entry.
        GoTo({0, 10, 0});
    }
}

TEST_F(WorldEntities, TheSandboxsHatGoesOnTheHeadAndComesOff) {
    GoTo({0, 10, 24});
    RunUntil([] { return Me().GetAttachedObject(0) != nullptr; });
    const Engine::Ref<PlayerAttachedObject> hat = Me().GetAttachedObject(0);
    AwaitModel(*hat);
    EXPECT_THAT(hat->Object().Position() - MyPosition(), IsNear(Vector3(0, 1.78f, 0), 0.1f));
    EXPECT_THAT(hat->Object().Up(), IsNear(Math::Up, 0.2f));

    // The same slot is used again, so the hat must go. The three quarter turns combine into a
    // single one about the forward axis: up ends at the left and forward stays.
    Send(Placing::Attach(Me().ID(), 0, Crate, Head, {}, {270, 270, 270}));
    const PlayerAttachedObject& crate = *Me().GetAttachedObject(0);
    AwaitModel(crate);
    EXPECT_FALSE(hat || crate.Object().GetInChildren<Engine::Collider>());
    EXPECT_THAT(crate.Object().LocalRotation() * Math::Up, IsNear(-Math::Right, 0.001f));
    EXPECT_THAT(crate.Object().LocalRotation() * Math::Forward, IsNear(Math::Forward, 0.001f));

    Send(Placing::Attach(Me().ID(), 0, Crate, 19)); // no such bone
    // The slot is emptied even though the new object can't be attached.
    EXPECT_FALSE(Me().GetAttachedObject(0));
}

TEST_F(WorldEntities, ALabelShowsWhileNearInViewAndInSight) {
    Send(Placing::Object(7, Crate, {0, 12, 11}));
    // The first two labels are 20 m north of the player, so limits of 20.1 and 19.9 fall on either
    // side of that distance.
    const struct {
        Vector3 Place;
        float Distance;
        bool TestsSight, IsShown;
    } cases[]{
        {{0, 20, 11}, 20.1f, false, true},    {{0, 20, 11}, 19.9f, false, false},
        {{0, -20, 11}, 50, false, false},     // behind the camera
        {{0, 12.6f, 11.2f}, 50, true, false}, // behind the crate
        {{0, 11, 11.5f}, 50, true, true},     // in front of it
    };
    // Until the crate can be hit, nothing blocks the line of sight and the label behind it would
    // show.
    RunUntil([] { return Engine::Physics::OverlapsAny(Engine::Sphere{{0, 11.5f, 12}, 0.1f}); });
    for (const auto& test : cases) {
        Send(Placing::Label(99, "{FF0000}Привет", test.Place, test.Distance, test.TestsSight));
        EXPECT_EQ(IsShown(99), test.IsShown) << testing::PrintToString(test.Place) << test.Distance;
        Send(Message(Rpc::Destroy3DTextLabel).U16(99));
    }

    Send(Placing::Label(99, "Text", {0, 20, 11}, 50, false));
    ASSERT_TRUE(IsShown(99));
    Page().Post(R"({"type": "setDrawLabelStatus", "status": false})");
    EXPECT_FALSE(IsShown(99));
}

TEST_F(WorldEntities, CheckpointsSettleOnTheGroundAndMarkTheMap) {
    Send(Message(Rpc::SetCheckpoint).Vec({10, 20.5f, 13}).F32(2));
    Send(Placing::RaceCheckpoint({30, 40, 16}, {1, 2, 3}, 8));
    const Checkpoint &simple = *Checkpoint::Get(CheckpointType::Simple), &race = *Checkpoint::Get(CheckpointType::Race);
    AwaitModel(race);
    // The simple checkpoint drops from 13 to the ground at 10, while the race one keeps its height
    // of 16.
    EXPECT_THAT(simple.Object().Position(), IsNear(Vector3(10, 10, 20.5f), 0.01f));
    EXPECT_EQ(race.Object().Position(), Vector3(30, 16, 40));
    EXPECT_EQ(race.Object().Scale(), Vector3(8, 20, 8));
    EXPECT_EQ(Page().CountScripts("interface('Map').setCheckpoint(10, 20.5)"), 1u);

    Send(Message(Rpc::DisableRaceCheckpoint));
    // The second message finds no race checkpoint, so the page must still be told just once.
    Send(Message(Rpc::DisableRaceCheckpoint));
    EXPECT_EQ(Page().CountScripts("interface('Map').disableCheckpoint()"), 1u);
    EXPECT_TRUE(Checkpoint::Get(CheckpointType::Simple));
}

TEST_F(WorldEntities, TheSandboxsRaceLeadsRoundTheSquare) {
    const auto next = [] { return Checkpoint::Get(CheckpointType::Race); };
    GoTo(Checkpoint::Get(CheckpointType::Simple)->Object().Position());
    RunUntil(next);
    // The race ends when no race checkpoint is left, so a moment without one between two goals
    // would end the loop early.
    while (next()) {
        // Copied, because reaching the goal can replace the checkpoint. Two goals in a row at the
        // same place would not be told apart by the wait below.
        const Vector3 goal = next()->Object().Position();
        GoTo(goal);
        RunUntil([&] { return !next() || next()->Object().Position() != goal; });
    }
    EXPECT_EQ(Page().CountScripts("Test_Player: круг за"), 1u);
}

TEST_F(WorldEntities, UnsuitableAndMissingModelsLeaveNothing) {
    for (const int id : {5000, 5001}) {
        DefinitionDatabase::Add(id, std::make_unique<ObjectDefinition>());
        DefinitionDatabase::Get(id)->ModelAssetPath = fmt::format("Missing {}", id);
    }
    // Unsuitable or unknown models are refused and leave no entity. Models whose asset is missing
    // leave the entity, but with nothing in it. Either way exactly one problem is reported.
    for (const Message& message :
         {Placing::Actor(50, Car, {}, 0), Placing::Pickup(50, 99999, {}), Placing::Attach(Me().ID(), 0, Car, Head),
          Placing::Pickup(51, 5000, {}), Placing::Attach(Me().ID(), 1, 5001, Head)}) {
        Send(message);
        EXPECT_EQ(TakeProblems().size(), 1u);
    }
    EXPECT_FALSE(ActorsPool::Get(50) || PickupPool::Get(50) || Me().GetAttachedObject(0));
    EXPECT_FALSE(PickupPool::Get(51)->Object().Get<Engine::Collider>());
    EXPECT_THAT(Me().GetAttachedObject(1)->Object().Children(), testing::IsEmpty());
}

TEST_F(WorldEntities, WhatIsRemovedWhileItLoadsNeverAppears) {
    constexpr int Container = 1008, Truck = 402;
    // All messages are queued before the client catches up, so each removal arrives while the
    // model is still wanted. The last one, with bone 0, clears the slot in which the container is
    // loading.
    for (const Message& message :
         {Placing::Npc(30, 4, {5, 5, 11}, 0), Placing::NpcGoTo(30, {}, 1), Message(Rpc::NpcDestroy).I32(30),
          Placing::Pickup(50, Truck, {0, 0, 11}), Message(Rpc::DestroyPickup).I32(50),
          Placing::RaceCheckpoint({}, {}, 1), Message(Rpc::DisableRaceCheckpoint),
          Placing::Attach(Me().ID(), 0, Container, Head), Placing::Attach(Me().ID(), 0, Container, 0)})
        Server.Send(Me().ID(), message);
    Client().CatchUp(Server);
    RunFor(1);
    // The scene is searched by name, since an object that finished loading late could be there
    // without being in its pool.
    for (const auto& object : Engine::Scene::Current().Objects())
        EXPECT_THAT(object->Name(),
                    testing::Not(testing::AnyOf("Actor 1030", "Pickup 50", "Race Checkpoint", "Attached Object")));
}

} // namespace
} // namespace Drovik::Sandbox
