#pragma once

#include "engine/assets/Catalog.h"
#include "game/data/animations/Animations.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/data/items/ItemsData.h"
#include "tests/harness/TestSandbox.h"
#include "tests/support/ManualScene.h"

namespace Drovik::Testing {

/// Of the sandbox's content, what players need: their items, models and walk styles.
inline void LoadPlayerTables(ManualScene& scene) {
    scene.Await(Engine::Catalog::Load(ContentFolder() / "resources/catalog_resources.hash"), 0);
    scene.Await(Animations::Load(), 0);
    for (const char* file : {"peds", "weapons"})
        scene.Await(DefinitionDatabase::LoadFile(file), 0);
    scene.Await(ItemsData::Load(), 0);
}

} // namespace Drovik::Testing
