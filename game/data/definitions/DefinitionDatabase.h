#pragma once

#include "game/data/definitions/Definitions.h"

/// The definitions by model id, filled once while the game loads.
namespace Drovik::DefinitionDatabase {

/// Reads the files that the main data file lists, side by side. The walk styles must be loaded. If one file fails
/// the others are still read, and then this fails.
Engine::Task<> Load(Json main);
Engine::Task<> LoadFile(std::string name);
bool IsLoaded();

/// Of two with the same id the first stays.
void Add(int id, std::unique_ptr<BaseDefinition> definition);

/// Null if the id is unknown, or of another kind.
BaseDefinition* Get(int id);
template <class Kind>
Kind* Get(int id) {
    return dynamic_cast<Kind*>(Get(id));
}

} // namespace Drovik::DefinitionDatabase
