#pragma once

namespace Drovik::Kestova {

/// Lets a model's nodes carry an aeroplane's fuel tank, lights, cameras and instruments, by their type and fields.
void RegisterAirplaneCompanions();

} // namespace Drovik::Kestova
