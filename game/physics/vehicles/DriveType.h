#pragma once

namespace Drovik {

enum class DriveType { FWD, RWD, AWD };

} // namespace Drovik
