/*
 * These tests drive the minimap through the game's own inputs, server messages and page posts, and
 * read the result from the map's objects and from the scripts sent to the page. Shared helpers
 * wait for the HUD, build icon messages and count icon elements. Icons and checkpoints come as
 * server messages and need a few frames before they show. A waypoint starts a route search that
 * finishes later, so its tests wait on the navigation state, or run on for a while to show that
 * nothing more happens.
 */
#include "game/presentation/hud/MiniMap.h"

#include "game/presentation/hud/UI.h"
#include "game/world/World.h"
#include "game/world/entities/Checkpoint.h"
#include "tests/harness/PlayTest.h"

namespace Drovik {
namespace {

using namespace Sandbox;
using testing::HasSubstr;

constexpr uint8_t Local = 0, Global = 1;

// The position goes out in wire order: east, north, height. The world has y up, so {50, 60, 10}
// arrives there as (50, 10, 60).
Message MapIcon(uint8_t id, const Vector3& wire, uint8_t image, uint8_t style) {
    return Message(Rpc::SetPlayerMapIcon).U8(id).Vec(wire).U8(image).U32(0xFF0000FF).U8(style);
}

/// The player stands in the middle of the square, with the HUD shown.
class MiniMapPlay : public Testing::PlayTest {
protected:
    MiniMapPlay() {
        LaunchAndSpawn();
        Page().Post(R"({"type": "setHudStatus", "status": true})");
        // The minimap's element may not exist yet, so it is checked for null before its
        // visibility. Without this wait a test could read the map before the status takes effect.
        RunUntil([] { return UI::MiniMap().MainElement() && UI::MiniMap().MainElement()->Visible; });
    }

    static MiniMap& Map() { return UI::MiniMap(); }
    // Counts the drawn elements rather than the map's objects, so that a replaced icon whose old
    // element stayed behind would show up as 2.
    static size_t IconsNamed(std::string_view name) {
        const auto& icons = Map().MapElement()->Find("Icons")->Children();
        return std::ranges::count_if(icons, [&](const auto& icon) { return icon->Name == name; });
    }
};

TEST(MiniMapZoom, GoesFromRestToItsLimitBetween15And35MetresASecond) {
    // Between the limits the zoom falls evenly: 25 m/s is halfway from 15 to 35, so it lies
    // halfway from 1.5 to 0.9, at 1.2.
    for (const auto& [speed, zoom] : {std::pair{0.f, 1.5f}, {14.9f, 1.5f}, {25.f, 1.2f}, {35.f, 0.9f}, {80.f, 0.9f}})
        EXPECT_FLOAT_EQ(MiniMap::ZoomFor(speed), zoom) << speed;
}

TEST_F(MiniMapPlay, ServerIconsAreSetReplacedAndRemovedOnTheMinimapAndThePage) {
    Send(MapIcon(3, {50, 60, 10}, 12, Local));
    RunFor(0.1f);
    MiniMapObject* icon = Map().FindObject("Icon 3");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->WorldPosition(), Vector3(50, 10, 60));
    // The page gets the number, east, north and image; the height is left out.
    EXPECT_EQ(Page().CountScripts("interface('Map').setMapIcon(3, 50, 60, 12)"), 1u);
    RunUntil([&] { return icon->Picture != nullptr; }); // "Icons/12.svg"

    Send(MapIcon(3, {-20, 30, 10}, 7, Global));
    RunFor(0.1f);
    EXPECT_EQ(IconsNamed("Icon 3"), 1u);
    // Looked up again, since the replacement need not be the object that the first pointer refers
    // to.
    icon = Map().FindObject("Icon 3");
    EXPECT_EQ(icon->IconStyle(), MapIconStyle::Global);
    EXPECT_EQ(icon->WorldPosition(), Vector3(-20, 10, 30));

    // A style that doesn't exist and a removal of an icon that isn't there change nothing.
    Send(MapIcon(4, {0, 0, 10}, 7, 9));
    Send(Message(Rpc::RemovePlayerMapIcon).U8(99));
    RunFor(0.1f);
    EXPECT_FALSE(Map().FindObject("Icon 4"));
    EXPECT_TRUE(Map().FindObject("Icon 3"));

    Send(Message(Rpc::RemovePlayerMapIcon).U8(3));
    RunFor(0.1f);
    EXPECT_FALSE(Map().FindObject("Icon 3"));
    EXPECT_EQ(Page().CountScripts("interface('Map').removeMapIcon(3)"), 1u);
}

TEST_F(MiniMapPlay, FarIconsAreHiddenOrPinnedToTheRimByTheirStyle) {
    Send(MapIcon(1, {1000, 0, 10}, 5, Local));
    Send(MapIcon(2, {1000, 0, 10}, 5, Global));
    Send(MapIcon(3, {30, 40, 10}, 5, Local));
    RunFor(0.2f);
    // Half the mask's width, turned from HUD units into metres at the present zoom. The limits
    // below make sure that the icons 1000 m away lie beyond the rim and the one at (30, 40), some
    // 50 m off, within it.
    const float radius = Map().MaskElement()->Size().x / 2 / MiniMap::TranslateMultiplier / Map().Zoom;
    ASSERT_GT(radius, 100);
    ASSERT_LT(radius, 1000);
    EXPECT_FALSE(Map().FindObject("Icon 1")->Visible);
    const MiniMapObject& pinned = *Map().FindObject("Icon 2");
    ASSERT_TRUE(pinned.Visible);
    // On the rim, due east of the player.
    const Vector3 me = MyPosition();
    // A pinned icon keeps its direction but is drawn at the rim's distance. HUD y runs downwards,
    // so north is negated: the near icon's 40 m north becomes -40.
    EXPECT_NEAR(pinned.Translate.x / MiniMap::TranslateMultiplier, me.x + radius, 0.5f);
    EXPECT_NEAR(pinned.Translate.y / MiniMap::TranslateMultiplier, -me.z, 0.5f);
    const MiniMapObject& near = *Map().FindObject("Icon 3");
    EXPECT_TRUE(near.Visible);
    EXPECT_NEAR(near.Translate.x / MiniMap::TranslateMultiplier, 30, 0.01f);
    EXPECT_NEAR(near.Translate.y / MiniMap::TranslateMultiplier, -40, 0.01f);
}

TEST_F(MiniMapPlay, TheHudStatusShowsAndHidesTheMinimap) {
    Page().Post(R"({"type": "setHudStatus", "status": false})");
    RunFor(0.1f);
    EXPECT_FALSE(Map().MainElement()->Visible);
    Page().Post(R"({"type": "setHudStatus", "status": true})");
    // Showing a minimap that is already shown must change nothing, and the zoom stays at its value
    // for a player at rest.
    Page().Post(R"({"type": "setHudStatus", "status": true})");
    RunFor(0.1f);
    EXPECT_TRUE(Map().MainElement()->Visible);
    EXPECT_FLOAT_EQ(Map().Zoom, 1.5f);
}

TEST_F(MiniMapPlay, ACheckpointHasItsIconWhileItIsShown) {
    Send(Message(Rpc::SetCheckpoint).Vec({10, 20, 10}).F32(2));
    RunFor(0.1f);
    const MiniMapObject* icon = Map().FindObject("Checkpoint");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->IconStyle(), MapIconStyle::Global);
    RunUntil([&] { return icon->Picture != nullptr; }); // "Icons/64.svg"
    Send(Message(Rpc::DisableCheckpoint));
    RunFor(0.1f);
    EXPECT_FALSE(Map().FindObject("Checkpoint"));
}

/// The route's nodes follow one another along the roads.
void ExpectAlongTheRoads(const NavigationPath& path) {
    ASSERT_FALSE(path.Nodes.empty());
    // Starts at the second node, because each is checked against the links of the one before it. A
    // route of one node passes.
    for (size_t i = 1; i < path.Nodes.size(); ++i)
        EXPECT_TRUE(std::ranges::any_of(path.Nodes[i - 1]->Links,
                                        [&](const RoadNodeLink& link) { return link.Node == path.Nodes[i]; }))
            << "between nodes " << i - 1 << " and " << i;
}

TEST_F(MiniMapPlay, AMapClickSetsAWaypointWithARouteThatShortensAsThePlayerGoesAndEndsOnArrival) {
    const Vector3 waypoint{75, 10, 315};
    Page().Post(R"({"type": "onMapClick", "position": {"x": 75, "y": 315}})");
    RunUntil([&] { return Map().IsNavigationActive(); });
    ASSERT_TRUE(Map().FindObject("Waypoint"));
    // A copy, because the map's own route loses nodes as the player moves and the two are compared
    // below.
    const NavigationPath first = *Map().Route();
    ExpectAlongTheRoads(first);
    // Both heights are zeroed so that only the distance over the ground counts.
    EXPECT_LT(Math::Distance(first.Nodes.back()->Position * Vector3(1, 0, 1), waypoint * Vector3(1, 0, 1)), 30.f);
    EXPECT_EQ(Page().CountScripts("window.onNavigationPathUpdated([["), 1u);

    // Along the street towards it, the nodes that are passed drop off.
    for (float north = 0; north <= 150; north += 30) {
        Send(Message(Rpc::SetPlayerPos).Vec({75, north, 10}));
        RunFor(0.6f);
    }
    const NavigationPath& later = *Map().Route();
    ExpectAlongTheRoads(later);
    EXPECT_LT(later.Nodes.size(), first.Nodes.size());
    EXPECT_EQ(later.Nodes.back(), first.Nodes.back());
    // The count of 2 allows one more script since the route was first sent, across six moves and
    // this request.
    Page().Post(R"({"type": "updateNavigationPath"})");
    RunFor(0.05f);
    EXPECT_EQ(Page().CountScripts("window.onNavigationPathUpdated([["), 2u);

    // This is 10 m short of the waypoint, which already counts as arrival. The extra second that
    // follows would let a second arrival message show itself.
    Send(Message(Rpc::SetPlayerPos).Vec({75, 305, 10}));
    RunUntil([&] { return !Map().IsNavigationActive(); });
    RunFor(1);
    EXPECT_FALSE(Map().FindObject("Waypoint"));
    EXPECT_FALSE(Map().Route());
    EXPECT_EQ(Page().CountScripts("window.onDestinationReached()"), 1u);
}

TEST_F(MiniMapPlay, AResetWhileTheRouteIsSoughtEndsTheGuidanceForGood) {
    // The search is out when the reset comes, unless a fast worker finished it already: nothing comes after it.
    Map().SetWaypoint({75, 10, 315});
    Map().ResetWaypoint();
    // Taken before another frame runs. The prefix leaves out the argument, so it also matches
    // calls that carry no nodes.
    const size_t sent = Page().CountScripts("window.onNavigationPathUpdated");
    RunFor(1.5f);
    EXPECT_FALSE(Map().IsNavigationActive());
    EXPECT_FALSE(Map().Route());
    EXPECT_FALSE(Map().FindObject("Waypoint"));
    EXPECT_EQ(Page().CountScripts("window.onNavigationPathUpdated"), sent);
}

TEST_F(MiniMapPlay, ASearchWithoutNodesAtAnEndKeepsTheRouteThatThereWas) {
    RoadGraph& roads = World::RoadGraph();
    const NavigationPath route = Await(roads.GetPath(MyPosition(), {75, 10, 315}, Math::Forward));
    ASSERT_FALSE(route.Nodes.empty());
    // No road nodes lie near this end, so the graph gives back the nodes of its last route. An
    // empty list is therefore no sign of a failed search; HaveChanges being false tells that
    // nothing new was found.
    const NavigationPath afterSea = Await(roads.GetPath(MyPosition(), {3000, 0, 3000}, Math::Forward));
    EXPECT_EQ(afterSea.Nodes, route.Nodes);
    EXPECT_FALSE(afterSea.HaveChanges);
}

} // namespace
} // namespace Drovik
