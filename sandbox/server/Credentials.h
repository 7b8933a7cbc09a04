#pragma once

#include "engine/base/Json.h"

#include <map>

namespace Drovik::Sandbox {

/// What a client must know to be let in.
struct Credentials {
    /// A fresh random set.
    static Credentials Generate();

    /// As members of a client's configuration file.
    Json ToJson() const;

    uint32_t JoinConstant = 0;
    std::string ClientId;
    std::string DeviceSalt;
    std::map<std::string, std::string> AuthKeys; ///< challenge to answer
};

} // namespace Drovik::Sandbox
