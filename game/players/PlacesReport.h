#pragma once

namespace Drovik::Players {

/// Logs one line, "Places: ID X Y Z; ...", of where the local player and each remote one in the stream stand, in the
/// client's axes and metres. An operator asks for it with SIGUSR2 to see whether clients agree. Main thread only.
void LogPlaces();

} // namespace Drovik::Players
