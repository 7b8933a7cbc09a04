#include "engine/platform/Permissions.h"

#include "engine/base/Log.h"

namespace Drovik::Engine::Permissions {

bool IsGranted(std::string_view) {
    return true; // a desktop program may use whatever its user may
}

void Request(std::string_view permission) {
    Log::Info("{} is granted", permission);
}

} // namespace Drovik::Engine::Permissions
