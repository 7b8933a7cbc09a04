/*
 * Checks how the world stream loads and unloads collision, models and ocean around its targets.
 * Tests place crates, move or remove targets, let the stream settle or step it by hand, and
 * compare the state of the items with the distances. They also cover the order of loads, waits for
 * collision, failed files and edits made during streaming. The last test mixes all of this at
 * random while another thread reads the cells, and then demands that nothing remains.
 */
#include "game/core/Game.h"
#include "game/world/water/WaterPlane.h"
#include "tests/harness/StreamTest.h"

#include <random>

namespace Drovik {
namespace {

using Engine::SceneObject;
using WorldStreamThreads = Testing::StreamTest;

TEST_F(WorldStreamThreads, EachPartComesAndGoesAtItsOwnDistance) {
    const auto crate = Place({0, 0, 0});
    SceneObject& target = Target({1000, 0, 0});
    // The stops are visited in this order, and each result depends on the last place that was
    // noticed. From 200 to 195.1 is 4.9 and changes nothing; 195 is 5 away from 200 and loads the
    // collision. Models need a closer target and go first on the way back.
    const struct {
        float X;
        bool Collision, Models;
    } stops[]{{200, false, false}, {195.1f, false, false}, // too short a move to be noticed
              {195, true, false},  {180, true, false},     {175, true, true}, {190, true, false}, {900, false, false}};

    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.X);
        target.SetPosition({stop.X, 0, 0});
        Settle();
        EXPECT_EQ(IsSolidAt({0, 0.5f, 0}), stop.Collision);
        EXPECT_EQ(bool(crate->ModelsObject()), stop.Models);
        // The scene object lives exactly as long as the collision, also while there are no models.
        EXPECT_EQ(bool(crate->SceneObject), stop.Collision);
    }
    EXPECT_EQ(Engine::LiveAssetCount(), 0u);
}

TEST_F(WorldStreamThreads, APartStaysWhileAnyTargetWantsIt) {
    const auto crate = Place({0, 0, 0});
    SceneObject& viewer = Target({100, 0, 0});
    // This target asks for collision but not for models, so the two parts can be told apart once
    // the viewer has gone.
    SceneObject& probe = WorldStream::CreateTargetObject({-100, 0, 0}, 0, false);
    Settle();
    WorldStream::RemoveTargetObject(viewer);
    Settle();
    EXPECT_EQ(CollisionOf(*crate), Status::Completed);
    EXPECT_EQ(ModelsOf(*crate), Status::None);

    // Destroyed without telling the stream, which has to drop the target by itself.
    probe.Destroy();
    Settle();
    EXPECT_EQ(CollisionOf(*crate), Status::None);
}

TEST_F(WorldStreamThreads, TenLoadsBeginInAStepCollisionFirstAndNearFirst) {
    std::vector<std::shared_ptr<MapObjectPlace>> far, near;
    for (int i = 0; i < 10; ++i) {
        // The far crate of each pair is placed first, so that the expected order cannot come from
        // the order of placing.
        far.push_back(Place({160, 0, i}));
        near.push_back(Place({10, 0, i}));
    }
    const auto begun = [](const auto& items, auto statusOf) {
        // Relies on the order of the status values: everything from Loading on counts as begun.
        return std::ranges::count_if(items, [&](const auto& item) { return statusOf(*item) >= Status::Loading; });
    };
    const auto progress = [&] {
        return std::array{begun(near, CollisionOf), begun(far, CollisionOf), begun(near, ModelsOf),
                          begun(far, ModelsOf)};
    };

    Target();
    // Stops in the step that first considers the far crates. They are known by then, but the ten
    // starts of that step have gone to the near ones.
    RunUntil([&] { return CollisionOf(*far[0]) != Status::None; });
    EXPECT_THAT(progress(), testing::ElementsAre(10, 0, 0, 0));
    // Each further update starts the next ten: the far collisions, then the near models. The far
    // models are still waiting after the third.
    WorldStream::Update(0);
    EXPECT_THAT(progress(), testing::ElementsAre(10, 10, 0, 0));
    WorldStream::Update(0);
    EXPECT_THAT(progress(), testing::ElementsAre(10, 10, 10, 0));
}

TEST_F(WorldStreamThreads, ModelsKeepTheirHours) {
    const auto crate = Place({0, 0, 0});
    Target();
    const struct {
        int Start, End;
        float Time;
        // From 22 to 6 the hours run over midnight, so 23.5 and 5 are inside and 12 is outside.
        // From 6 to 22 both ends count as shown.
        bool IsShown;
    } cases[]{{22, 6, 23.5f, true}, {22, 6, 12, false}, {22, 6, 5, true},
              {6, 22, 5, false},    {6, 22, 6, true},   {6, 22, 22, true}};

    for (const auto& test : cases) {
        Definition().StartTime = test.Start;
        Definition().EndTime = test.End;
        m_World.TimeOfDay = test.Time;
        // The target does not move, so a change of the hours or the clock is noticed only through
        // a request.
        WorldStream::RequestUpdate(UpdateRequestType::Fast);
        Settle();
        EXPECT_EQ(bool(crate->ModelsObject()), test.IsShown) << test.Start << ".." << test.End << " at " << test.Time;
    }
}

TEST_F(WorldStreamThreads, ACollisionWaitEndsWithTheGroundInPlace) {
    for (const float x : {0.f, 130.f, 2000.f})
        Place({x, 0, 0});
    Definition().CollisionDistance = 50;
    SceneObject& player = Target();
    Settle();

    // The player has only just been put next to the probe, which observes it.
    player.SetPosition({140, 0, 0});
    SceneObject& observer = WorldStream::CreateTargetObject({130, 0, 0}, 300, false);
    // False means that the wait ran to its end, and true, as further down, that it was cancelled.
    EXPECT_FALSE(Await(WorldStream::WaitForCollisionLoaded(observer)));
    EXPECT_TRUE(IsSolidAt({130, 0.5f, 0}));

    // Out of range it streams by itself.
    observer.SetPosition({2000, 0, 0});
    EXPECT_FALSE(Await(WorldStream::WaitForCollisionLoaded(observer)));
    EXPECT_TRUE(IsSolidAt({2000, 0.5f, 0}));

    EXPECT_FALSE(Await(WorldStream::WaitForCollisionLoaded(player))) << "one that stands still";
    const auto cancelled = WorldStream::WaitForCollisionLoaded(observer);
    // Removing the target must end a wait that is still open, or whoever awaits it would hang.
    WorldStream::RemoveTargetObject(observer);
    EXPECT_TRUE(Await(cancelled));
    // An object that is no target has nothing to wait for, so the result is there at once.
    EXPECT_FALSE(WorldStream::WaitForCollisionLoaded(SceneObject::Create("No target")).Result());
}

TEST_F(WorldStreamThreads, AFailedLoadCompletesEmpty) {
    Definition().CollisionAssetPath = "Assets/Missing.glb";
    const auto crate = Place({0, 0, 0});
    EXPECT_FALSE(Await(WorldStream::WaitForCollisionLoaded(Target())));
    // A failed load still counts as completed, which lets the wait end; the failure shows only in
    // the reported problem.
    EXPECT_EQ(CollisionOf(*crate), Status::Completed);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Missing.glb")));
}

TEST_F(WorldStreamThreads, EditsGetThroughBehindATargetThatNeverRests) {
    SceneObject& target = Target();
    // Lets the stream take in the target first, so that the crate arrives as a later edit.
    RunStep();
    ObjectPool::Create({.ID = 1, .Model = Crate, .Position = {0, 0, 20}});
    RunUntil(
        [&] {
            // Jumps 20 on every step, far enough to be noticed as a move each time. The new crate
            // must not be put off for as long as that goes on.
            target.SetPosition({target.Position().x > 0 ? -10 : 10, 0, 0});
            return IsSolidAt({0, 0.5f, 20});
        },
        Engine::Time::FixedDeltaTime());
}

TEST_F(WorldStreamThreads, TheOpenOceanIsThereOnlyAroundATarget) {
    SceneObject& probe = WorldStream::CreateTargetObject({3200, 0, -4450}, 0, false);
    Settle();
    // Cells are 150 wide and centred on multiples of it: 3200 lies in cell 21 around 3150, and
    // -4450 in cell -30 around -4500. Adding and taking 75 gives the corners below.
    const auto& plane = dynamic_cast<WaterPlane&>(*WorldStream::Cells()->Find({21, 0, -30})->WaterPlane);
    EXPECT_EQ(plane.Points[0].Position, Vector3(3225, 0, -4425));
    EXPECT_EQ(plane.Points[3].Position, Vector3(3075, 0, -4575));
    EXPECT_EQ(WorldStream::Cells()->All().size(), 29u) << "a disc of three cells' radius";

    probe.SetPosition({0, 0, 0});
    Settle();
    // Cells that held nothing but ocean are removed along with it.
    EXPECT_THAT(WorldStream::Cells()->All(), testing::IsEmpty());
}

TEST_F(WorldStreamThreads, RandomChurnLeavesNothingBehind) {
    // Default-seeded, so each run makes the same choices, though the timing of the threads may
    // differ.
    std::minstd_rand random;
    const auto below = [&](int limit) { return static_cast<uint16_t>(random() % limit); };
    // x runs from 2400 to 3299, across the line at 3075 where the ocean begins.
    const auto somewhere = [&] { return Vector3(below(900) + 2400, below(200), below(900)); }; // out to the ocean
    for (int i = 0; i < 300; ++i)
        Place(somewhere(), i % 3 ? ObjectId::Crate : ObjectId::Lamp);

    constexpr int ObjectCount = 24;
    std::array<Engine::Ref<SceneObject>, 4> targets;
    // Reads the cells without pause while the main thread changes them. The thread is asked to
    // stop and is joined when the test's scope ends, so it also runs during the final checks.
    std::jthread routeSearch([cells = WorldStream::Cells()](std::stop_token stop) {
        for (; !stop.stop_requested(); std::this_thread::yield())
            cells->GetNearestCells({20, 0, 3}, 300);
    });

    for (int turn = 0; turn < 4000; ++turn) {
        Engine::Ref<SceneObject>& target = targets[below(targets.size())];
        const uint16_t id = below(ObjectCount);
        MapObjectPlace* object = ObjectPool::Get(id);
        // An action whose condition does not hold falls through to a step, as do 6 and 7, so time
        // passes often enough for loads to start and be interrupted.
        if (const int action = below(8); action == 0 && target) {
            WorldStream::RemoveTargetObject(*std::exchange(target, nullptr));
        } else if (action == 1 && !target) {
            target = WorldStream::CreateTargetObject(somewhere(), 300.f * below(2), below(3) > 0);
            // The result is dropped on purpose, which leaves waits open when targets move or go.
            WorldStream::WaitForCollisionLoaded(target);
        } else if (action == 2 && target) {
            target->SetPosition(somewhere());
        } else if (action == 3) {
            // The id may be free or taken; either way a new object follows under it. Its parent
            // may be any of the 24 ids, so missing parents, rings and objects attached to
            // themselves all occur.
            ObjectPool::Remove(id);
            ObjectPool::Create({.ID = id,
                                .Model = Crate + below(2),
                                .Position = somewhere(),
                                .AttachToObjectID = below(2) ? below(ObjectCount) : MapObjectPlace::NoID});
        } else if (action == 4 && object) {
            WorldStream::SetItemPosition(object->shared_from_this(), somewhere());
        } else if (action == 5 && object) {
            object->Move(somewhere(), Math::Euler(0, below(360), 0), 500);
        } else {
            RunStep();
        }
    }

    for (const Engine::Ref<SceneObject>& target : targets) {
        if (target)
            WorldStream::RemoveTargetObject(*target);
    }
    // The longest way is about 1287, across 899, 199 and 899, and takes 2.6 seconds at speed 500.
    RunFor(3); // the moves end
    Settle();
    EXPECT_EQ(Engine::LiveAssetCount(), 0u);
    EXPECT_THAT(Game::MapTransform().Children(), testing::IsEmpty());
    // Cells with placed items may remain, but without loads in progress, visibility or water; an
    // empty cell should have been removed.
    for (const auto& cell : WorldStream::Cells()->All()) {
        EXPECT_EQ(cell->CollisionLoadingCount, 0);
        EXPECT_FALSE(cell->IsVisible() || cell->WaterPlane || cell->IsEmpty());
    }
}

} // namespace
} // namespace Drovik
