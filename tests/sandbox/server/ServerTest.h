#pragma once

#include "WireClient.h"
#include "sandbox/server/rules/Rules.h"

#include <gmock/gmock.h>

namespace Drovik::Testing {

/// A server with the rules under test, which lets wire clients in without a handshake.
class ServerTest : public testing::Test {
protected:
    explicit ServerTest(std::vector<Sandbox::Rule> rules, bool spawnOnEntry = false)
        : m_Server({.Record = true, .SpawnOnEntry = spawnOnEntry}, WithEntry(std::move(rules))) {}

    static Sandbox::Message Command(std::string_view line) {
        return Sandbox::Message(Sandbox::Rpc::ServerCommand).Str32(line);
    }

    Sandbox::GameServer m_Server;

private:
    static std::vector<Sandbox::Rule> WithEntry(std::vector<Sandbox::Rule> rules) {
        rules.insert(rules.begin(), [](Sandbox::GameServer& server) {
            server.OnConnect([&server](Sandbox::Player& player) { server.Enter(player); });
        });
        return rules;
    }
};

} // namespace Drovik::Testing
