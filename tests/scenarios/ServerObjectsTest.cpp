#include "engine/physics/Physics.h"
#include "game/world/objects/ObjectPool.h"
#include "tests/harness/GameTest.h"

namespace Drovik::Sandbox {
namespace {

using Testing::IsNear;

/// Nobody is spawned, so the world streams around the free camera.
class ServerObjects : public Testing::GameTest {
protected:
    static constexpr uint16_t None = 0xFFFF;
    static constexpr int Crate = 1000;

    static Message Create(uint16_t id, int model, const Vector3& position, const Vector3& angles = {}) {
        return Message(Rpc::CreateObject).U16(id).I32(model).Vec(position).Vec(angles).F32(0).U8(0);
    }

    /// Runs until the client has handled it.
    void Send(const Message& message) {
        const size_t marks = Page().CountScripts("Handled");
        Servers.Game().Send(m_Player, message);
        Servers.Game().Send(m_Player, Message(Rpc::ClientMessage).U32(0).Str32("Handled"));
        RunUntil([&] { return Page().CountScripts("Handled") > marks; }, 0);
    }

    /// The id of the server object that is on top there.
    static int ObjectAt(float x, float z) {
        const auto hit = Engine::Physics::Raycast({x, 50, z}, -Math::Up);
        const auto* reference = hit ? hit->Collider->Object().GetInParents<MapObjectReference>() : nullptr;
        return reference ? reference->ID : None;
    }

    const PlayerId m_Player = LaunchAndJoin();
};

TEST_F(ServerObjects, AppearMoveAndGoAsTheServerSays) {
    Send(Create(7, Crate, {20, 30, 10}, {0, 0, 90}).U16(None).U16(None));
    Send(Create(8, Crate, {}).U16(None).U16(7).Vec({0, 3, 0}).Vec({}).U8(0));
    RunUntil([] { return ObjectAt(20, 30) == 7 && ObjectAt(17, 30) == 8; });
    EXPECT_EQ(ObjectPool::Get(7)->DrawDistance, 120);

    Send(Message(Rpc::SetObjectPos).U16(7).Vec({25, 30, 10}));
    Send(Message(Rpc::SetObjectRot).U16(7).Vec({}));
    EXPECT_EQ(ObjectAt(25, 33), 8);

    Send(Message(Rpc::MoveObject).U16(7).Vec({30, 30, 10}).Vec({30, 50, 10}).F32(4).Vec({}));
    RunFor(1);
    Send(Message(Rpc::StopObject).U16(7));
    RunFor(1);
    EXPECT_THAT(ObjectPool::Get(7)->SceneObject->Position(), IsNear(Vector3(30, 10, 34), 0.01f));

    Send(Create(7, Crate, {40, 30, 10}).U16(None).U16(None));
    RunUntil([] { return ObjectAt(40, 33) == 8; });
    EXPECT_EQ(ObjectAt(30, 34), None);
    Send(Message(Rpc::DestroyObject).U16(7));
    RunUntil([] { return ObjectAt(40, 30) == None && ObjectAt(40, 33) == None; });
}

TEST_F(ServerObjects, BadModelsAndPlacesAreRefused) {
    Send(Create(7, Crate, {20, 30, 10}).U16(None).U16(None));
    const Message refused[]{
        Create(8, 400, {}).U16(None).U16(None),
        Create(8, Crate, {std::nanf(""), 0, 0}).U16(None).U16(None),
        Message(Rpc::SetObjectPos).U16(7).Vec({1e30f, 0, 0}),
        Message(Rpc::SetObjectRot).U16(7).Vec({Math::Infinity, 0, 0}),
        Message(Rpc::MoveObject).U16(7).Vec({}).Vec({0, Math::Infinity, 0}).F32(1).Vec({}),
    };
    for (const Message& message : refused) {
        Send(message);
        EXPECT_EQ(TakeProblems().size(), 1u);
    }
    EXPECT_FALSE(ObjectPool::Get(8));
    EXPECT_EQ(ObjectPool::Get(7)->GetPosition(), Vector3(20, 10, 30));
}

TEST_F(ServerObjects, ThePlatformGoesToAndFroInTheStreamedTown) {
    for (const float x : {12.f, -12.f})
        RunUntil([&] { return ObjectAt(x, 63) == 1; }, 0.1f);
    EXPECT_NEAR(Engine::Physics::Raycast({30, 50, 30}, -Math::Up).value().Point.y, 10, 0.01f);
}

} // namespace
} // namespace Drovik::Sandbox
