/*
 * Sets up the world stream on a bare scene and drives it from the physics steps. Construction
 * loads the catalog, defines the town's object kinds, creates the systems and then hooks the
 * stream's update to the start of each step. Objects placed afterwards are picked up by those
 * updates, and settling runs frames until their loading is over.
 */
#pragma once

#include "engine/assets/Catalog.h"
#include "game/core/Systems.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/data/models/ModelData.h"
#include "game/world/objects/MapObjectPlace.h"
#include "game/world/stream/WorldStream.h"
#include "sandbox/content/town/ObjectKinds.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/ManualScene.h"

namespace Drovik::Testing {

/// The world stream without the rest of the game: empty, with the town's models defined.
class StreamedWorld : public Engine::Trackable {
public:
    explicit StreamedWorld(ManualScene& scene) {
        RegisterModelData();
        scene.Await(Engine::Catalog::Load(ContentFolder() / "resources/catalog_resources.hash"));
        for (const Sandbox::Town::ObjectKind& kind : Sandbox::Town::ObjectKinds())
            Define(static_cast<int>(kind.Id), kind);

        Systems::Create();
        WorldStream::SetDistance(350);
        // Reads the member at each step, so a test that changes the hour sees it used from the
        // next step on.
        Engine::Scene::Current().On(Engine::Phase::BeginStep).Subscribe(*this, [this] {
            WorldStream::Update(TimeOfDay);
        });
    }

    static ObjectDefinition& Define(int id, const Sandbox::Town::ObjectKind& kind) {
        DefinitionDatabase::Add(id, std::make_unique<ObjectDefinition>());
        auto& definition = *DefinitionDatabase::Get<ObjectDefinition>(id);
        definition.Name = kind.Name;
        definition.ModelAssetPath = kind.ModelAddress();
        definition.CollisionAssetPath = kind.CollisionAddress();
        definition.HasCollision = true;
        // The cast drops fractions, so distances must lie within 0 to 65535.
        definition.DrawDistance = static_cast<uint16_t>(kind.DrawDistance);
        definition.CollisionDistance = static_cast<uint16_t>(kind.CollisionDistance);
        return definition;
    }

    /// As a placement file does.
    static std::shared_ptr<MapObjectPlace> Place(const ObjectDefinition& definition, const Vector3& position) {
        auto object = std::make_shared<MapObjectPlace>(definition, 3);
        // Set before the item is added, so that the stream gets it already in its place.
        object->SetPosition(position);
        WorldStream::AddItem(object, false);
        return object;
    }

    float TimeOfDay = 12;
};

/// Runs frames until the stream has nothing left to load. Twice, since what follows a parent comes a step later.
inline void SettleStream(ManualScene& scene) {
    // Looks at both parts of each item, collision (0) and models (1), besides asking the stream
    // whether it is idle.
    const auto isSettled = [] {
        bool isLoading = false;
        for (const auto& cell : WorldStream::Cells()->All()) {
            for (const auto& item : cell->Items) {
                for (const int part : {0, 1})
                    isLoading |= item->GetPartData(part).LoadingStatus == WorldItemLoadingStatus::Loading;
            }
        }
        return WorldStream::IsIdle() && !isLoading;
    };
    for (int round = 0; round < 2; ++round) {
        // Two fixed steps' worth of time lets the stream update before the first check; otherwise
        // it could still look idle, not having noticed what was just placed.
        scene.RunFrame(2 * Engine::Time::FixedDeltaTime());
        scene.RunUntil(isSettled);
    }
}

} // namespace Drovik::Testing
