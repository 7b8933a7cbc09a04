#pragma once

#include "game/world/entities/Text3DLabel.h"

/// The server's 3D text labels by id.
namespace Drovik::Entities::Text3DLabelPool {

void Initialize();
/// Does nothing if the id is taken.
void Create(const CreateText3DParams& params);
/// Null for an unknown id.
Text3DLabel* Get(uint16_t id);
void Remove(uint16_t id);

} // namespace Drovik::Entities::Text3DLabelPool
