/*
 * Builds raycast hits by hand and checks the bullet record that LocalPlayer makes of them: the
 * kind of target, its id, the two ends of the shot, the offset on the target and the weapon. The
 * hits differ in what owns the struck collider, a player, an object with a MapObjectReference or
 * neither, and the same hit is tried under different target types.
 */
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/players/RemotePlayer.h"
#include "game/world/objects/MapObjectPlace.h"
#include "tests/harness/PlayerTables.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Players {
namespace {

using testing::FieldsAre;

class BulletRecord : public Testing::SceneTest {
protected:
    BulletRecord() {
        Testing::LoadPlayerTables(*this);
        PlayersPool::Initialize();
    }

    /// A collider below `parent`, struck at `point`.
    static Engine::RaycastHit HitBelow(Engine::SceneObject& parent, const Vector3& point) {
        // The collider goes on a child, so the owner is found only by looking up from the struck
        // part.
        Engine::SceneObject& part = Engine::SceneObject::Create("Part", &parent);
        return {.Point = point, .Collider = &part.Add<Engine::BoxCollider>()};
    }
};

TEST_F(BulletRecord, TellsWhatEachKindOfHitStruck) {
    constexpr uint8_t Deagle = 24;
    const Vector3 origin(1, 2, 3), point(10, 2, 5);
    RemotePlayer& target = PlayersPool::Create(7, "Target");
    target.Object().SetPosition({9, 0, 4});
    Engine::SceneObject& serverObject = Engine::SceneObject::Create("Crate");
    serverObject.Add<MapObjectReference>(42);
    Engine::SceneObject& placed = Engine::SceneObject::Create("Wall");

    const Engine::RaycastHit onPlayer = HitBelow(target.Object(), point), onObject = HitBelow(serverObject, point),
                             onWall = HitBelow(placed, point);
    const auto record = [&](HitTargetType type, const Engine::RaycastHit& hit) {
        return LocalPlayer::BulletRecord(type, origin, hit, Deagle);
    };
    using enum HitTargetType;
    // The point is (1, 2, 1) from the player's position, yet the offset is (1, 1, 1): it is
    // measured from one unit above that position.
    EXPECT_THAT(record(Body, onPlayer), FieldsAre(1, 7, origin, point, Vector3(1, 1, 1), Deagle));
    EXPECT_THAT(record(Body, onWall), FieldsAre(0, 0, origin, point, Vector3(0), Deagle)) << "a body of no player";
    EXPECT_THAT(record(Common, onObject), FieldsAre(3, 42, origin, point, Vector3(0), Deagle));
    // The type stays 3 without a reference; just the id falls back to 0.
    EXPECT_THAT(record(Common, onWall), FieldsAre(3, 0, origin, point, Vector3(0), Deagle));
    EXPECT_THAT(record(Common, onPlayer), FieldsAre(3, 0, origin, point, Vector3(0), Deagle)) << "a player's weapon";
    // With no hit the end point is zero, while origin and weapon are still filled in.
    EXPECT_THAT(record(None, {}), FieldsAre(0, 0, origin, Vector3(0), Vector3(0), Deagle));
}

} // namespace
} // namespace Drovik::Players
