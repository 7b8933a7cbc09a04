#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/world/entities/Text3DLabelPool.h"
#include "sandbox/content/town/ObjectKinds.h"
#include "sandbox/server/rules/Placing.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"
#include "tests/support/Picture.h"

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;

constexpr int Crate = static_cast<int>(Town::ObjectId::Crate), Heart = static_cast<int>(Town::ObjectId::Heart),
              Hat = static_cast<int>(Town::ObjectId::Hat);
constexpr int Head = 2; ///< the server's number for the bone

/// Something that the server places, with a part of it that hides what is behind, in the client's axes.
struct Thing {
    const char* Name;
    Message Add, Remove;
    Vector3 Bottom; ///< the middle of the part's lower edge
    Vector2 Size;   ///< of the part, across the view and up, in metres
};

/// The player stands in the middle of the square, and the camera behind it looks north.
class WorldPictures : public Testing::DrawnPlayTest {
protected:
    WorldPictures() : Testing::DrawnPlayTest(glm::ivec2(320, 180)) {
        LaunchAndSpawn();
        Testing::SettleStream(*this);
    }

    Picture Look() { return Picture(Capture()); }

    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    /// Where a thing's part is drawn, seen from the south.
    static ScreenBox BoxOf(const Thing& thing) {
        const Vector3 corner(thing.Size.x / 2, 0, 0);
        return ScreenBox::Spanning(OnScreen(thing.Bottom - corner),
                                   OnScreen(thing.Bottom + corner + Math::Up * thing.Size.y));
    }

    /// One of each kind, apart from one another and from the player.
    std::vector<Thing> Things() const {
        const Vector3 me = MyPosition();
        return {
            {"actor",
             Placing::Actor(50, 1, {3, 8, 11}, 180),
             Message(Rpc::WorldActorRemove).U16(50),
             {3, 10, 8},
             {0.3f, 1.5f}},
            {"NPC", Placing::Npc(30, 4, {-3, 6, 11}, 180), Message(Rpc::NpcDestroy).I32(30), {-3, 10, 6}, {0.3f, 1.5f}},
            {"pickup",
             Placing::Pickup(7, Heart, {-2, 4, 10.8f}),
             Message(Rpc::DestroyPickup).I32(7),
             {-2, 10.6f, 4},
             {0.1f, 0.35f}},
            {"race checkpoint",
             Placing::RaceCheckpoint({2, 14, 10}, {}, 2),
             Message(Rpc::DisableRaceCheckpoint),
             {2, 10.2f, 12},
             {2, 3}},
            // The sandbox's hat, as it gives it, and as a server takes it off.
            {"hat",
             Placing::Attach(Me().ID(), 0, Hat, Head, {0.2f, 0, 0}, {0, 90, 0}),
             Message(Rpc::SetPlayerAttachedObject).U16(Me().ID()).I32(0).Bit(false).Zeros(11 * 32),
             me + Vector3(0, 1.84f, 0),
             {0.16f, 0.1f}},
        };
    }
};

TEST_F(WorldPictures, EachKindIsDrawnWhereItIsPutAndGoesWhenRemoved) {
    for (const Thing& thing : Things()) {
        SCOPED_TRACE(thing.Name);
        const ScreenBox box = BoxOf(thing);
        const Picture before = Look();
        Send(thing.Add);
        RunUntil([&] { return Look().Changed(before, box) > box.Area() * 3 / 4; });
        Send(thing.Remove);
        EXPECT_LT(Look().Changed(before, box), box.Area() / 10);
    }
}

TEST_F(WorldPictures, WhatIsRemovedWhileItLoadsIsNeverDrawn) {
    const std::vector<Thing> things = Things();
    // The actor's id again, somewhere else: only this one may come.
    const Thing again{
        "the actor again", Placing::Actor(50, 1, {-5, 9, 11}, 180), things[0].Remove, {-5, 10, 9}, things[0].Size};
    const Picture before = Look();
    for (const Thing& thing : things) {
        Server.Send(Me().ID(), thing.Add);
        Server.Send(Me().ID(), thing.Remove);
    }
    Server.Send(Me().ID(), again.Add);
    Client().CatchUp(Server);
    const ScreenBox box = BoxOf(again);
    RunUntil([&] { return Look().Changed(before, box) > box.Area() * 3 / 4; });
    RunFor(1); // for the others to load, if they are still going to

    const Picture after = Look();
    for (const Thing& thing : things) {
        const ScreenBox gone = BoxOf(thing);
        EXPECT_LT(after.Changed(before, gone), gone.Area() / 10) << thing.Name;
    }
}

TEST_F(WorldPictures, ALabelIsDrawnInItsColourWhileNearInViewAndInSight) {
    constexpr uint16_t Label = 99;
    const auto magenta = [](const Color& c) { return c.r > 0.6f && c.b > 0.6f && c.g < 0.4f; };
    const ScreenBox everywhere{{0, 0}, TheWindow.Size() - 1};
    const Picture before = Look();
    ASSERT_EQ(before.Count(everywhere, magenta), 0);

    Send(Placing::Object(7, Crate, {-3, 12, 10}));
    RunUntil([] { return Engine::Physics::OverlapsAny(Engine::Sphere{{-3, 10.5f, 12}, 0.1f}); });
    const struct {
        Vector3 Place;
        float Distance;
        bool TestsSight, IsShown;
    } cases[]{
        {{-3, 10.5f, 9}, 50, true, true},      // before the crate
        {{-3, 10.5f, 9}, 8, false, false},     // further than it shows from
        {{-3, 10.5f, 12.6f}, 50, false, true}, // behind the crate, and drawn over it
        {{-3, 10.5f, 12.6f}, 50, true, false}, // behind it, and hidden
        {{0, 11, -10}, 50, false, false},      // behind the camera
    };
    for (const auto& test : cases) {
        Send(Placing::Label(Label, "{FF00FF}Метка", Swapped(test.Place), test.Distance, test.TestsSight));
        RunFor(0.25f);
        const Picture picture = Look();
        const int anywhere = picture.Count(everywhere, magenta);
        // It hangs below its point.
        const Vector3 point = OnScreen(test.Place);
        const int below =
            picture.Count({glm::ivec2(point) - glm::ivec2(30, 15), glm::ivec2(point) + glm::ivec2(30, 2)}, magenta);
        if (test.IsShown)
            EXPECT_TRUE(below > 10 && below == anywhere) << testing::PrintToString(test.Place) << below << anywhere;
        else
            EXPECT_EQ(anywhere, 0) << testing::PrintToString(test.Place);
        Send(Message(Rpc::Destroy3DTextLabel).U16(Label));
    }

    const auto count = [&] {
        RunFor(0.25f);
        return Look().Count(everywhere, magenta);
    };
    Send(Placing::Label(Label, "{FF00FF}Метка", Swapped(cases[0].Place), 50, false));
    ASSERT_GT(count(), 10);
    Page().Post(R"({"type": "setDrawLabelStatus", "status": false})");
    EXPECT_EQ(count(), 0);
    Page().Post(R"({"type": "setDrawLabelStatus", "status": true})");
    EXPECT_GT(count(), 10);
}

} // namespace
} // namespace Drovik::Sandbox
