/*
 * Gives tests of streaming a small vocabulary: place objects, put a target near them, run steps,
 * then look at loading states and solid ground. The streamed world is a member built on the test's
 * own scene, so it is ready before a test body starts and goes before the scene does.
 */
#pragma once

#include "engine/physics/Physics.h"
#include "game/world/objects/ObjectPool.h"
#include "tests/harness/StreamedWorld.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Testing {

class StreamTest : public SceneTest {
protected:
    using ObjectId = Sandbox::Town::ObjectId;
    using Status = WorldItemLoadingStatus;
    static constexpr int Crate = static_cast<int>(ObjectId::Crate); ///< models within 180 m, collision within 200

    static ObjectDefinition& Definition(ObjectId id = ObjectId::Crate) {
        return *DefinitionDatabase::Get<ObjectDefinition>(static_cast<int>(id));
    }
    static auto Place(const Vector3& position, ObjectId id = ObjectId::Crate) {
        return StreamedWorld::Place(Definition(id), position);
    }
    static Engine::SceneObject& Target(const Vector3& position = {}) {
        return WorldStream::CreateTargetObject(position, 0, true);
    }

    // Part 0 of an item is its collision and part 1 its models; each loads by itself.
    static Status CollisionOf(const WorldItem& item) { return item.GetPartData(0).LoadingStatus; }
    static Status ModelsOf(const WorldItem& item) { return item.GetPartData(1).LoadingStatus; }
    static bool IsSolidAt(const Vector3& position) {
        return Engine::Physics::OverlapsAny(Engine::Sphere{position, 0.2f});
    }

    static void ForEachItem(auto visit) {
        for (const auto& cell : WorldStream::Cells()->All())
            std::ranges::for_each(cell->Items, [&](const auto& item) { visit(*item); });
    }

    // One fixed step long, because the stream is updated as a physics step begins.
    void RunStep() { RunFrame(Engine::Time::FixedDeltaTime()); }

    void Settle() { SettleStream(*this); }

    StreamedWorld m_World{*this};
};

} // namespace Drovik::Testing
