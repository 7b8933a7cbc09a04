/*
 * Draws the random values that a client has to know and lays them out as JSON for its
 * configuration file.
 */
#include "sandbox/server/Credentials.h"

#include <random>

namespace Drovik::Sandbox {

Credentials Credentials::Generate() {
    constexpr size_t KeyCount = 8;
    std::mt19937 random(std::random_device{}());
    const auto digits = [&](size_t count) {
        std::string text(count, '0');
        for (char& digit : text)
            digit = "0123456789ABCDEF"[random() % 16];
        return text;
    };

    Credentials credentials{static_cast<uint32_t>(random()), digits(42), digits(10)};
    // Tests the map's size instead of counting rounds, so a repeated challenge overwrites its
    // entry and another is drawn.
    while (credentials.AuthKeys.size() < KeyCount)
        credentials.AuthKeys[digits(16)] = digits(40);
    return credentials;
}

Json Credentials::ToJson() const {
    return {{"joinConstant", JoinConstant}, {"clientId", ClientId}, {"deviceSalt", DeviceSalt}, {"authKeys", AuthKeys}};
}

} // namespace Drovik::Sandbox
