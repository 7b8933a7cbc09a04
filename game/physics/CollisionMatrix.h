#pragma once

namespace Drovik {

/// Tells the physics which layers touch and trigger each other. Queries go by their own masks.
void ApplyCollisionMatrix();

} // namespace Drovik
