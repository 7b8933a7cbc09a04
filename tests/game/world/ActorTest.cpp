/*
 * Drives an actor through spawning, changes of model, walking and animation, and checks what is
 * left in the scene after each. The fixture prepares the player tables, a floor and one altered
 * model; its helpers spawn an actor, play a clip for a given time and ask which abilities are
 * active. Much of the work is asynchronous, so the tests start loads on purpose without waiting
 * and then overtake them or destroy their owner. Moving serves as the sign that an actor is back
 * in its normal state.
 */
#include "game/world/entities/Actor.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "game/data/models/ModelData.h"
#include "game/players/abilities/AnimationPlayback.h"
#include "game/players/abilities/MoveToPoint.h"
#include "game/players/abilities/Moving.h"
#include "game/players/abilities/SimpleMoveToPoint.h"
#include "game/players/characters/Character.h"
#include "game/services/Utils.h"
#include "tests/harness/PlayerTables.h"
#include "tests/support/Obstacles.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Entities {
namespace {

using namespace Players;
using namespace testing;
using Testing::IsNear;

class Actors : public Testing::SceneTest {
protected:
    static constexpr int Misfit = 5; ///< a person with a bone that nobody else has

    Actors() {
        const std::string address = "Assets/Models/Peds/painter.glb", jaw = R"("name":"Jaw")";
        std::string model = Files::Read(Testing::ContentFolder() / "resources" / address);
        // "Jaw" and "Maw" are equally long, so the lengths that a binary glTF file stores about
        // its chunks stay right. Registering the copy under the model's own address makes later
        // loads get the altered one.
        Files::Write(m_Folder / "misfit", model.replace(model.find(jaw), jaw.size(), R"("name":"Maw")"));
        Engine::Catalog::Add(address, m_Folder / "misfit");
        Testing::LoadPlayerTables(*this);
        RegisterModelData();
        Testing::AddFloor();
    }

    static Actor& NewActor() { return Engine::SceneObject::Create("Actor").Add<Actor>(); }

    // Returns an actor whose spawn has finished, with a quarter of a second for it to settle on
    // the floor. `customMovement` selects the simple way of walking in the tests below.
    Actor& Spawned(bool customMovement = false) {
        Actor& actor = NewActor();
        actor.Spawn(Actor::GetDefinition(1), customMovement);
        EXPECT_TRUE(Await(actor.WaitForSpawn(), 0));
        RunFor(0.25f);
        return actor;
    }

    /// Runs until its clip has been loaded, and then for `seconds`.
    void Animate(Actor& actor, const AnimationPlaybackParams& params, float seconds) {
        actor.ApplyAnimation(params);
        // Loads the same address as the actor does and completes it at once, so that `seconds`
        // measures playing and not loading.
        const auto clip = Engine::Asset<Engine::AnimationClip>::Load(AnimationGroup::ClipAddress(params.Name));
        clip.Complete();
        RunFor(seconds);
    }

    template <class T>
    static bool Is(const Actor& actor) {
        return actor.Controller()->IsAbilityTypeActive<T>();
    }

    // The mesh's address is enough to tell whether the look has changed.
    static const Engine::Mesh* SkinOf(const Actor& actor) {
        return actor.Ped()->GetInChildren<Engine::SkinnedMeshRenderer>()->SharedMesh().get();
    }

private:
    Testing::TempFolder m_Folder;
};

TEST_F(Actors, LoadsThatAreOvertakenOrOrphanedLeaveNothingBehind) {
    const size_t assetsBefore = Engine::LiveAssetCount();
    Actor& actor = NewActor();
    // Nothing has been spawned yet, so the wait ends with false instead of hanging.
    EXPECT_FALSE(Await(actor.WaitForSpawn()));
    actor.Spawn(1);
    const Engine::Task<> change = actor.SetModelIndex(4); // meant for the first body
    Await(actor.Spawn(2), 0);
    Await(actor.Spawn(2), 0); // loaded, so only the last body is in its way
    RunFor(0.25f);
    // The second spawn must also end the change of model that was waiting on the first body, and
    // model 4 must not reach the new one.
    EXPECT_FALSE(change.IsRunning());
    EXPECT_EQ(actor.Controller()->ModelInfo().ID, 2);
    // A body left over from an overtaken spawn would show up as a second rigidbody or child.
    EXPECT_THAT(actor.Object().GetAllInChildren<Engine::Rigidbody>(), SizeIs(1));
    EXPECT_THAT(actor.Object().Children(), SizeIs(1));
    EXPECT_TRUE(Is<Moving>(actor));

    // Starts a model and a clip and waits for neither, so both may still be loading when the actor
    // goes.
    actor.SetModelIndex(3);
    actor.ApplyAnimation({.Name = "ped/idle_chat"});
    // The reference turns false once the actor is destroyed, which deactivating its object must
    // bring about by the next frame.
    const Engine::Ref<Actor> gone = actor;
    actor.Object().SetActive(false);
    Actor& unborn = NewActor();
    unborn.Spawn(4);
    unborn.Object().Destroy();
    RunFrame();
    EXPECT_FALSE(gone);
    // Equal counts show that the abandoned loads have given back what they loaded.
    EXPECT_EQ(Engine::LiveAssetCount(), assetsBefore);
}

TEST_F(Actors, TheLastLookWinsAndABadOneChangesNothing) {
    Actor& actor = Spawned();
    const Engine::Mesh* first = SkinOf(actor);
    // Both kinds of failure must throw before anything is swapped: an index far out of range, and
    // a model whose skeleton does not fit.
    for (const int bad : {999'999, Misfit}) {
        EXPECT_THROW(Await(actor.SetModelIndex(bad)), Error);
        EXPECT_EQ(SkinOf(actor), first);
        EXPECT_EQ(actor.Controller()->ModelInfo().ID, 1);
    }

    int changes = 0;
    actor.Controller()->OnModelChanged.Subscribe([&] { ++changes; });
    // Not awaited, so that the next call overtakes it; whichever load finishes first, model 3 has
    // to remain.
    actor.SetModelIndex(2);
    Await(actor.SetModelIndex(3));
    RunFor(0.5f);
    EXPECT_EQ(actor.Controller()->ModelInfo().ID, 3);
    EXPECT_THAT(changes, AnyOf(1, 2)); // a worker may have been that quick
    EXPECT_NE(SkinOf(actor), first);
    // The new skin must hang on the ped's own skeleton; a bone from outside it would not follow
    // the body.
    for (const auto& bone : actor.Ped()->GetInChildren<Engine::SkinnedMeshRenderer>()->Bones)
        EXPECT_TRUE(bone->IsBelow(*actor.Ped()));
}

TEST_F(Actors, WalkersArriveHoweverFastAndFromAnySide) {
    struct Case {
        bool IsSimple;
        float Speed;
        Vector3 Target;
    };
    for (const auto& [isSimple, speed, target] :
         {Case{false, 0.35f, {2, 0, 3}}, Case{false, 1, {0.9f, 0, 0}}, Case{false, 1, {0, 1, -9}},
          Case{true, 2, {-3, 0, 4}}, Case{true, 90, {10, 1, 0}}}) {
        Actor& actor = Spawned(isSimple);
        actor.MoveToPoint(target, speed, false, 0);
        // The coarse steps of an eighth of a second let a fast walker pass its target within one
        // step, so arriving must not depend on landing near it by chance.
        RunFor(4, 1.f / 8);
        EXPECT_FALSE(Is<MoveToPoint>(actor) || Is<SimpleMoveToPoint>(actor)) << PrintToString(target);
        EXPECT_TRUE(Is<Moving>(actor));
        // Two more seconds reveal a walker that has ended its walk but keeps drifting.
        RunFor(2);
        // The height of the target is left out, since the walker stays on the floor.
        EXPECT_THAT(actor.Object().Position(), IsNear(Vector3Ex::OnlyXZ(target), 0.3f));
        actor.Object().Destroy();
    }
}

TEST_F(Actors, AWalkReportsHowItEnded) {
    Actor& actor = Spawned();
    std::vector<bool> results;
    const auto note = [&](bool success) { results.push_back(success); };
    MoveToPoint& walk = *actor.Controller()->GetAbility<MoveToPoint>();
    walk.SetTarget({0, 3, 2}, 0.5f, false, 0, note); // too high to find the ground
    RunFrame();
    walk.SetTarget({0, 0, 2}, 0.5f, false, 0, note);
    // The two targets so far yield a single false between them, and the final walk adds the true.
    walk.RemoveTarget();

    Engine::SceneObject& car = Testing::ObjectAt({0, 0, 0});
    // With an object given, the target is an offset that follows it: {0, 3, 2} and the car moved
    // to {3, 0, 0} end at {3, 0, 2} on the floor.
    walk.SetTarget({0, 3, 2}, 0.35f, true, 0, note, &car);
    car.SetPosition({3, 0, 0});
    RunFor(5);
    EXPECT_THAT(actor.Object().Position(), IsNear(Vector3(3, 0, 2), 0.3f));
    EXPECT_THAT(results, ElementsAre(false, true));
}

TEST_F(Actors, AnAnimationEndsLoopsOrFreezes) {
    Actor& actor = Spawned();
    Animate(actor, {.Name = "ped/hit_l"}, 0.25f);
    EXPECT_FALSE(Is<Moving>(actor));
    RunFor(0.5f);
    EXPECT_TRUE(Is<Moving>(actor) && !Is<AnimationPlayback>(actor));

    Animate(actor, {.Name = "ped/ko_shot_front", .Freeze = true}, 5);
    // Long after the clip has ended the head is still near the floor, so the last pose is held.
    EXPECT_LT(actor.Controller()->BoneTransform(Bone::Head)->Position().y, 0.4f);
    Animate(actor, {.Name = "ped/hit_l", .Time = 1}, 0.1f); // only stops
    EXPECT_TRUE(Is<Moving>(actor) && !Is<AnimationPlayback>(actor));

    Animate(actor, {.Name = "ped/idle_chat", .Loop = true}, 6); // the legs are left to walk
    EXPECT_TRUE(Is<Moving>(actor) && Is<AnimationPlayback>(actor));

    // Applied directly, since `Animate` would load the same bad address itself. The clip that was
    // looping must stop even though no other can replace it.
    actor.ApplyAnimation({.Name = "../../../../etc/passwd"});
    EXPECT_FALSE(Is<AnimationPlayback>(actor));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("no catalogue has this address")));
}

TEST_F(Actors, AnAnimationCarriesTheBodyOrOnlyItsModel) {
    Actor& actor = Spawned();
    Animate(actor, {.Name = "ped/walk", .Loop = true, .LockX = true}, 2);
    // With the lock the body stays where it is and the model alone walks away from it, until
    // clearing the animations puts the model back.
    EXPECT_THAT(actor.Object().Position(), IsNear(Vector3(0), 0.05f));
    EXPECT_THAT(actor.Ped()->Position(), IsNear(Vector3(0, 0, 2.8f), 0.2f));
    actor.ClearAnimations();
    EXPECT_EQ(actor.Ped()->LocalPosition(), Vector3(0));

    Actor& simple = Spawned(true);
    for (Actor* walker : {&actor, &simple}) {
        const Vector3 start = walker->Object().Position();
        Animate(*walker, {.Name = "ped/walk", .Loop = true}, 2);
        // Without the lock the clip moves the body itself, by the same 2.8 in two seconds,
        // whichever way of walking the actor has.
        EXPECT_THAT(walker->Object().Position() - start, IsNear(Vector3(0, 0, 2.8f), 0.2f));
    }
}

} // namespace
} // namespace Drovik::Entities
