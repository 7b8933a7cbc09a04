/*
 * Checks map objects, water and lamps in a streamed world, from placement files to what stands in
 * the scene. Tests put objects in through a file, the object pool or the fixture, add a streaming
 * target, let the stream settle and then probe solid points or components. Objects appear only
 * near a target, so the target has to be there before settling means anything. Attachments, moves
 * and the culling of lights are checked on top of that.
 */
#include "engine/render/Camera.h"
#include "game/world/objects/Placements.h"
#include "game/world/water/WaterPlane.h"
#include "tests/harness/StreamTest.h"

namespace Drovik {
namespace {

using Engine::SceneObject;
using Testing::IsNear;

class MapObjectTest : public Testing::StreamTest {
protected:
    // Every call uses the same address, so the file must be written and registered before the load
    // asks for it.
    void LoadPlacements(const Json& file) {
        Files::Write(m_Folder / "test.json", ToText(file));
        Engine::Catalog::Add("Assets/Data/Placements/test.json", m_Folder / "test.json");
        Await(Placements::LoadFile("test"));
    }

    static Json Instance(int id, float x) {
        return {{"id", id}, {"interior", 0}, {"x", x}, {"y", 0}, {"z", 0}, {"rx", 0}, {"ry", 0}, {"rz", 0}, {"rw", 1}};
    }

    // The offset is given to every object but shows only with a parent: the object then stands 3
    // above it.
    static MapObjectPlace& Create(uint16_t id, const Vector3& position, uint16_t parent = MapObjectPlace::NoID) {
        ObjectPool::Create(
            {.ID = id, .Model = Crate, .Position = position, .AttachToObjectID = parent, .AttachOffset = {0, 3, 0}});
        return *ObjectPool::Get(id);
    }

    Testing::TempFolder m_Folder;
};

TEST_F(MapObjectTest, PlacementsBecomeObjects) {
    Testing::StreamedWorld::Define(Barrier::ModelID, Sandbox::Town::KindOf(ObjectId::Bollard));
    Json scaled = Instance(Crate, 10);
    scaled["scale"] = {{"x", 1}, {"y", 4}, {"z", 1}};
    LoadPlacements({{"inst", {scaled, Instance(Barrier::ModelID, 20), Instance(99, 30)}}});
    Target();
    Settle();

    const auto& items = WorldStream::Cells()->Find({0, 0, 0})->Items;
    // The two known models fall into the cell around the origin, which reaches 75 each way; the
    // instance of model 99 leaves no item.
    ASSERT_EQ(items.size(), 2u);
    // A crate is about 1 high, so it is solid at 3.5 only if the file's scale of 4 reaches its
    // collision.
    EXPECT_TRUE(IsSolidAt({10, 3.5f, 0}));
    EXPECT_FALSE(items[0]->SceneObject->GetInChildren<MapObjectReference>());
    // The file gave no turn, so the 300 degrees are added for this model while loading.
    EXPECT_THAT(Math::EulerAngles(items[1]->SceneObject->Rotation()), IsNear(Vector3(300, 0, 0), 0.01f));
}

TEST_F(MapObjectTest, WaterAtTheMapsEdgeReachesTheOcean) {
    const auto point = [](float x, float z) {
        return Json{{"x", x}, {"y", 0}, {"z", z}, {"directionX", 0}, {"directionY", 0}, {"wavesHeight", 1}};
    };
    // Coordinates at 2999.95 or past 3000 are moved out to 3075, where the cells of the ocean
    // begin, while 2999.8 is left alone. The second entry has two points instead of four and makes
    // no plane.
    const Json whole{point(2999.95f, 100), point(2999.8f, 100), point(2999.95f, -3010), point(2999.8f, -3010)};
    LoadPlacements({{"water", {{{"flags", 0}, {"points", whole}}, {{"flags", 0}, {"points", {whole[0], whole[1]}}}}}});

    std::vector<WaterPlane*> planes;
    ForEachItem([&](WorldItem& item) { planes.push_back(dynamic_cast<WaterPlane*>(&item)); });
    ASSERT_EQ(planes.size(), 1u);
    const auto& points = planes[0]->Points;
    EXPECT_EQ(points[0].Position, Vector3(3075, 0, 100));
    EXPECT_EQ(points[3].Position, Vector3(2999.8f, 0, -3075));
    // The point moved outwards along x has its wave height doubled, and its neighbour keeps 1.
    EXPECT_EQ(Vector2(points[0].WavesHeight, points[1].WavesHeight), Vector2(2, 1));
    // The size follows the moved points: 3075 - 2999.8 = 75.2 across and 100 + 3075 = 3175 along.
    EXPECT_THAT(planes[0]->Size, IsNear(Vector2(75.2f, 3175), 0.01f));
}

TEST_F(MapObjectTest, AnEntryWithoutARequiredKeyFailsTheFile) {
    Json entry = Instance(Crate, 0);
    entry.erase("rw");
    EXPECT_THROW(LoadPlacements({{"inst", Json::array({entry})}}), Error);
}

TEST_F(MapObjectTest, LampsShineAtNightWhileTheyAreInView) {
    SceneObject& camera = Target();
    camera.Add<Engine::Camera>();
    // More than the thousand that a town usually has.
    std::vector<SceneObject*> others;
    for (int i = 0; i < 1000; ++i) {
        others.push_back(&SceneObject::Create("Other"));
        Systems::LightsCulling().AddObject(*others.back(), {}, 1, [](bool) {});
    }
    const auto lamp = Place({0, 0, 60}, ObjectId::Lamp);
    Settle();
    const auto& data = *lamp->ModelsObject()->Get<LightModelData>();
    const Engine::Material& glass = *data.Materials[0].Renderer->MaterialAt(data.Materials[0].Index);
    // Reads the lamp's light and the glow of its glass as a pair, because culling may switch off
    // the first without the second.
    const auto state = [&] { return std::pair(data.Lights[0]->IsEnabled(), glass.HasKeyword("_EMISSION")); };

    EXPECT_EQ(state(), std::pair(false, false));
    // Takes effect at once, with no frame in between.
    MapObjectPlace::SetNight(true);
    EXPECT_EQ(state(), std::pair(true, true));

    Systems::LightsCulling().RemoveObject(*others[0]); // the lamp's sphere takes its place
    others[1]->Destroy();
    // A speed of 0 jumps, so the lamp is behind the camera by the next frame: its light goes out,
    // and the glass keeps glowing.
    lamp->Move({0, 0, -60}, {}, 0);
    RunFrame();
    EXPECT_EQ(state(), std::pair(false, true));
    camera.SetRotation(Math::Euler(0, 180, 0));
    RunFrame();
    EXPECT_EQ(state(), std::pair(true, true));
}

TEST_F(MapObjectTest, AnAttachmentIsThereOnlyWithItsParent) {
    // Two targets keep both places streamed, the origin where the attachment's own position is and
    // the far one where its parent will appear.
    Target({1000, 0, 0});
    Target();
    Create(2, {}, 1);
    Settle();
    // Without its parent the attachment stands neither at its own position nor at the offset above
    // it.
    EXPECT_FALSE(IsSolidAt({0, 0.5f, 0}) || IsSolidAt({0, 3.5f, 0}));

    // The second round shows that the attachment finds a new parent under the same id, at another
    // place.
    for (const float x : {1000.f, 1002.f}) {
        Create(1, {x, 0, 0});
        Settle();
        EXPECT_TRUE(IsSolidAt({x, 3.5f, 0}));
        ObjectPool::Remove(1);
        Settle();
        EXPECT_FALSE(IsSolidAt({x, 3.5f, 0}));
    }
}

TEST_F(MapObjectTest, ACycleOfAttachmentsCountsAsNone) {
    Target();
    Create(1, {10, 0, 0}, 1);
    Create(2, {20, 0, 0}, 3);
    Create(4, {40, 0, 0}, 3);
    Settle();
    // Closes the ring of 2 and 3 after both 2 and 4 have been waiting for 3. Objects within a ring
    // stand at their own positions, as does 1, which names itself; 4 hangs on the ring from
    // outside and still stands at {30, 3, 0}.
    Create(3, {30, 0, 0}, 2);
    Settle();
    for (const Vector3& place : {Vector3(10, 0, 0), {20, 0, 0}, {30, 0, 0}, {30, 3, 0}})
        EXPECT_TRUE(IsSolidAt(place + Math::Up / 2.f)) << testing::PrintToString(place);
}

TEST_F(MapObjectTest, AMoveIsStraightAndCarriesABodyWhileItLasts) {
    Target();
    MapObjectPlace& crate = Create(1, {0, 0, 0});
    Settle();
    crate.Move({10, 0, 0}, Math::Euler(0, 90, 0), 2);
    RunFor(2.5f);
    // 2.5 seconds at speed 2 make 5 of the 10, while the turn is already complete.
    EXPECT_THAT(crate.SceneObject->Position(), IsNear(Vector3(5, 0, 0), 0.001f));
    EXPECT_THAT(crate.SceneObject->Forward(), IsNear(Math::Right, 0.001f));
    EXPECT_TRUE(crate.SceneObject->Get<Engine::Rigidbody>()->IsKinematic());

    // Replaces the unfinished move and starts from where the crate is. The way of 4 at speed 4
    // takes one second, so it is half done after 0.5 and over after 1.1.
    crate.Move({5, 0, 4}, crate.Rotation, 4);
    RunFor(0.5f);
    EXPECT_THAT(crate.SceneObject->Position(), IsNear(Vector3(5, 0, 2), 0.001f));
    RunFor(0.6f);
    EXPECT_EQ(crate.GetPosition(), Vector3(5, 0, 4));
    // The body exists only for the time of the move.
    EXPECT_FALSE(crate.SceneObject->Get<Engine::Rigidbody>());

    // None of these speeds could ever arrive, so the object is placed at once. NaN needs its own
    // case, as every ordering comparison with it is false.
    for (const float speed : {0.f, -1.f, std::nanf("")}) {
        const Vector3 target = crate.GetPosition() + Math::Up;
        crate.Move(target, crate.Rotation, speed);
        EXPECT_EQ(crate.SceneObject->Position(), target);
    }
}

} // namespace
} // namespace Drovik
