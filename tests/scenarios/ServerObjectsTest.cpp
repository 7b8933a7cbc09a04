/*
 * Plays the server's messages about objects to the client and looks from above which object stands
 * where. Handle() sends a message and delivers it at once, but models stream in later, so the
 * tests wait with RunUntil() before they look. Messages carry height as the third number and the
 * client as the second: {20, 30, 10} becomes (20, 10, 30).
 */
#include "engine/physics/Physics.h"
#include "game/world/objects/ObjectPool.h"
#include "sandbox/server/rules/Placing.h"
#include "tests/harness/VehicleTest.h"

namespace Drovik::Sandbox {
namespace {

using Testing::IsNear;

using Placing::Nothing, Placing::Object;

/// Nobody is spawned, so the models stream around the free camera.
class ServerObjects : public Testing::VehicleTest {
protected:
    static constexpr int Crate = 1000;

    void Handle(const Message& message) {
        Send(message);
        Deliver();
    }

    /// The id of the server object that is on top there.
    static int ObjectAt(float x, float z) {
        // The ray starts at height 50 and stops at the highest collider. Ground that has no
        // MapObjectReference gives `Nothing`, just as a miss does.
        const auto hit = Engine::Physics::Raycast({x, 50, z}, -Math::Up);
        const auto* reference = hit ? hit->Collider->Object().GetInParents<MapObjectReference>() : nullptr;
        return reference ? reference->ID : Nothing;
    }
};

TEST_F(ServerObjects, AppearMoveAndGoAsTheServerSays) {
    Handle(Object(7, Crate, {20, 30, 10}, {0, 0, 90}));
    // Fastened to 7, three units along its second axis. The turn by 90 degrees takes {0, 3} to
    // {-3, 0}, so 8 stands at 20 - 3 = 17.
    Handle(Object(8, Crate, {0, 3, 0}, {}, Nothing, 7));
    RunUntil([] { return ObjectAt(20, 30) == 7 && ObjectAt(17, 30) == 8; });
    EXPECT_EQ(ObjectPool::Get(7)->DrawDistance, 120);

    Handle(Message(Rpc::SetObjectPos).U16(7).Vec({25, 30, 10}));
    Handle(Message(Rpc::SetObjectRot).U16(7).Vec({}));
    EXPECT_EQ(ObjectAt(25, 33), 8);

    // At 4 a second on the way from 30 to 50, one second leads to 34; the second after the stop
    // must add nothing.
    Handle(Message(Rpc::MoveObject).U16(7).Vec({30, 30, 10}).Vec({30, 50, 10}).F32(4).Vec({}));
    RunFor(1);
    Handle(Message(Rpc::StopObject).U16(7));
    RunFor(1);
    EXPECT_THAT(ObjectPool::Get(7)->SceneObject->Position(), IsNear(Vector3(30, 10, 34), 0.01f));

    // The same id replaces the object, and 8 stays fastened to the new one, at 30 + 3 = 33.
    Handle(Object(7, Crate, {40, 30, 10}));
    RunUntil([] { return ObjectAt(40, 33) == 8; });
    EXPECT_EQ(ObjectAt(30, 34), Nothing);
    Handle(Message(Rpc::DestroyObject).U16(7));
    RunUntil([] { return ObjectAt(40, 30) == Nothing && ObjectAt(40, 33) == Nothing; });
}

TEST_F(ServerObjects, OneOnAVehicleWaitsForItAndRidesAlong) {
    constexpr VehicleId Car = 500;
    Handle(Object(7, Crate, {0, 0, 1}, {}, Car));
    for (const float x : {20.f, 40.f}) {
        // The offset must not be taken for a place in the world. In the second round this also
        // waits until the object has gone from {20, -40} with its car.
        RunUntil([] { return ObjectAt(0, 0) == Nothing && ObjectAt(20, -40) == Nothing; });
        Place(Car, {.Position = {x, -30, 11}});
        RunUntil([&] { return ObjectAt(x, -30) == 7 && ObjectPool::Get(7)->ModelsObject(); });
        Handle(Message(Rpc::SetVehiclePos).U16(Car).Vec({x, -40, 11}));
        RunUntil([&] { return ObjectAt(x, -40) == 7; });
        Handle(Message(Rpc::WorldVehicleRemove).U16(Car));
    }
}

TEST_F(ServerObjects, BadModelsAndPlacesAreRefused) {
    Handle(Object(7, Crate, {20, 30, 10}));
    // 1e30 is finite, so a check for infinity alone would let it through.
    const Message refused[]{
        Object(8, 400, {}),
        Object(8, Crate, {std::nanf(""), 0, 0}),
        Message(Rpc::SetObjectPos).U16(7).Vec({1e30f, 0, 0}),
        Message(Rpc::SetObjectRot).U16(7).Vec({Math::Infinity, 0, 0}),
        Message(Rpc::MoveObject).U16(7).Vec({}).Vec({0, Math::Infinity, 0}).F32(1).Vec({}),
    };
    for (const Message& message : refused) {
        Handle(message);
        EXPECT_EQ(TakeProblems().size(), 1u);
    }
    EXPECT_FALSE(ObjectPool::Get(8));
    EXPECT_EQ(ObjectPool::Get(7)->GetPosition(), Vector3(20, 10, 30));
}

TEST_F(ServerObjects, ThePlatformGoesToAndFroInTheStreamedTown) {
    for (const float x : {12.f, -12.f})
        RunUntil([&] { return ObjectAt(x, -63) == 1; }, 0.1f);
    EXPECT_NEAR(Engine::Physics::Raycast({30, 50, 30}, -Math::Up).value().Point.y, 10, 0.01f);
}

} // namespace
} // namespace Drovik::Sandbox
