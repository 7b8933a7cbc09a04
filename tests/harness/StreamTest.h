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

    static Status CollisionOf(const WorldItem& item) { return item.GetPartData(0).LoadingStatus; }
    static Status ModelsOf(const WorldItem& item) { return item.GetPartData(1).LoadingStatus; }
    static bool IsSolidAt(const Vector3& position) {
        return Engine::Physics::OverlapsAny(Engine::Sphere{position, 0.2f});
    }

    static void ForEachItem(auto visit) {
        for (const auto& cell : WorldStream::Cells()->All())
            std::ranges::for_each(cell->Items, [&](const auto& item) { visit(*item); });
    }

    void RunStep() { RunFrame(Engine::Time::FixedDeltaTime()); }

    /// Until nothing is left to do. Twice, since what follows a parent comes a step later.
    void Settle() {
        const auto isSettled = [] {
            bool isLoading = false;
            ForEachItem([&](const WorldItem& item) {
                isLoading |= CollisionOf(item) == Status::Loading || ModelsOf(item) == Status::Loading;
            });
            return WorldStream::IsIdle() && !isLoading;
        };
        for (int round = 0; round < 2; ++round) {
            RunFrame(2 * Engine::Time::FixedDeltaTime());
            RunUntil(isSettled);
        }
    }

    StreamedWorld m_World{*this};
};

} // namespace Drovik::Testing
