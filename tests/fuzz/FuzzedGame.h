#pragma once

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/net/NetworkClient.h"
#include "game/players/PlayersPool.h"
#include "game/vehicles/VehicleAnimationGroup.h"
#include "game/vehicles/VehicleManager.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/handling/Handlings.h"
#include "game/vehicles/sound/EngineSound.h"
#include "game/world/entities/ActorsPool.h"
#include "game/world/objects/ObjectPool.h"
#include "sandbox/content/vehicles/TuningParts.h"
#include "sandbox/server/rules/Placing.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/fuzz/ReachedBlocks.h"
#include "tests/harness/HeadlessGame.h"

#include <cstdlib>

namespace Drovik::Testing {

/// The running game that the fuzzers feed. Each input meets what the earlier ones left, until the game starts afresh.
/// Whatever a handler needs in order to get past its look-ups belongs in `Populate`.
class FuzzedGame {
public:
    /// Calls `feed(game)` guarded, as the game calls its handlers, and runs a frame.
    static int Run(auto feed) {
        static FuzzedGame self;
        HeadlessGame& game = self.Next();
        Guard([&] { feed(game); });
        game.RunFrame();
        game.TakeScripts();
        ReachedBlocks::Record();
        return 0;
    }

private:
    static constexpr int InputsPerGame = 500;

    FuzzedGame() {
        Log::SetEcho(false);
        HeadlessGame().RunFrame(); // so that the statics a game needs are older than this one, and outlive it
        // Inputs hold addresses, which must reach neither a browser nor the network.
        setenv("PATH", "/nonexistent", true);
        for (const char* proxy : {"http_proxy", "https_proxy"})
            setenv(proxy, "http://127.0.0.1:1", true);
        for (const char* exceptions : {"no_proxy", "NO_PROXY"})
            unsetenv(exceptions);
    }

    HeadlessGame& Next() {
        if (m_Inputs++ % InputsPerGame == 0) {
            m_Game.emplace(ClientConfig{.AuthKeys = {{"KEY", "ANSWER"}}});
            // Without a distribution server no catalogue comes; what waits for one, such as the page's native
            // elements and their messages, starts as it would once the resources are in. The page says it is ready
            // for messages, as it does once it has loaded, or what waits for that would wait for an input saying so.
            Loader::OnCatalogsLoaded();
            m_Game->Post(R"({"type":"readyToReceiveMessages"})");
            LoadTables();
            Populate();
            EnableDevelopmentMode();
            // Every other game has the player at the wheel, for what only a driver can do, and the rest on foot.
            if (m_Games++ % 2 == 0)
                Seat();
        }
        return *m_Game;
    }

    /// Its chat commands are registered only in development mode, which the page turns on after they would have been.
    void EnableDevelopmentMode() {
        m_Game->Post(R"({"type":"activateDevelopmentMode"})");
        m_Game->RunFrame();
        Vehicles::EngineSound::Initialize();
        // What the engine sounds' saving command writes to, with the car that the player drives.
        Files::Write(Config::ResourcesPath() / "Editable/Vehicles.json", R"({"cars": {"400": {}}})");
    }

    void Seat() {
        Deliver(Sandbox::Message(Sandbox::Rpc::PutPlayerInVehicle).U16(0).U8(0));
        m_Game->RunUntil([] { return Players::PlayersPool::LocalPlayer().InVehicle(); });
    }

    void LoadTables() {
        for (const char* file : {"town", "vehicles"})
            m_Game->Await(DefinitionDatabase::LoadFile(file), 0);
        for (const auto load :
             {Handlings::Load, Vehicles::VehicleAnimationGroup::LoadAll, Vehicles::VehicleManager::LoadSounds})
            m_Game->Await(load(), 0);
    }

    /// One of each kind has the id 0 or 1, which chance soon finds.
    void Populate() {
        using namespace Sandbox;
        constexpr int Ped = 1, Crate = 1000, Truck = 402, Trailer = 403;

        Engine::SceneObject::Create("Ground").Add<Engine::BoxCollider>(Vector3(200, 1, 200), Vector3(0, -0.5f, 0));
        Players::PlayersPool::Create(1, "Remote").Spawn(Ped, {2, 0, 0}, 0, 0);
        const uint8_t accepted = static_cast<uint8_t>(Network::PacketType::ID_CONNECTION_REQUEST_ACCEPTED);
        Game::Network().Dispatch({&accepted, 1});

        for (const Message& message :
             {Message(Rpc::SetSpawnInfo).U8(0).I32(Ped).U8(0).Vec({}).F32(0), Message(Rpc::RequestSpawn),
              Rules::VehicleAdd(0, {.Position = {5, 0, 1}}), Rules::VehicleAdd(1, {Truck, {10, 0, 2}}),
              Rules::VehicleAdd(2, {Trailer, {15, 0, 2}}), Placing::Object(0, Crate, {0, 5, 0}),
              Placing::Object(1, Crate, {0, 0, 1}, {}, Placing::Nothing, 0), Placing::Actor(0, Ped, {-2, 0, 1}, 0),
              Placing::Npc(0, Ped, {-4, 0, 1}, 0), Placing::Pickup(0, Crate, {0, -5, 1}),
              Placing::Label(0, "Label", {0, 5, 2}, 50)})
            Deliver(message);
        m_Game->RunUntil(IsPopulated);
        // Something worn, for the editor's RPCs, and an edit under way, for its page message and its cancel. The car
        // is given its looks, so that the messages that change or remove them have something to change, and the
        // remote player a voice stream, so that what comes as its voice reaches the decoder.
        Vehicle tuned;
        tuned.Looks = {.LicensePlate = Rules::PlateOf(0), .Parts = {TuningParts::WingSpoiler}, .Tint = 0x20304080};
        for (const Message& message : {Placing::Attach(Players::PlayersPool::LocalPlayer().ID(), 0, Crate, 2),
                                       Message(Rpc::EditObject).Bit(false).U16(0), Rules::InitVehicle(0, tuned),
                                       Message(Custom::AudioStreamCreate).I32(1)})
            Deliver(message);
        m_Game->RunUntil(IsEditing);
    }

    /// As the network library hands the game a message from the server.
    static void Deliver(const Sandbox::Message& message) {
        const auto* payload = reinterpret_cast<const uint8_t*>(message.Payload.data());
        if (message.Id.Kind == Sandbox::MessageId::Family::Rpc) {
            Network::RakNetClient::OnInternalRPC(static_cast<uint8_t>(message.Id.Number), payload,
                                                 static_cast<uint32_t>(message.Bits));
            return;
        }
        std::vector<uint8_t> packet{static_cast<uint8_t>(message.Id.Number)};
        if (message.Id.Kind == Sandbox::MessageId::Family::Custom)
            packet = {static_cast<uint8_t>(Network::PacketType::ID_CUSTOM_RPC), packet[0],
                      static_cast<uint8_t>(message.Id.Number >> 8)};
        packet.insert(packet.end(), payload, payload + message.Payload.size());
        Game::Network().Dispatch(packet);
    }

    static bool IsEditing() {
        return Players::PlayersPool::LocalPlayer().GetAttachedObject(0) && ObjectPool::EditingObject();
    }

    static bool IsPopulated() {
        const auto hasBody = [](const Entities::Actor* actor) { return actor->IsCharacterStarted(); };
        const auto isThere = [](int vehicle) { return Vehicles::VehiclesPool::Get(vehicle) != nullptr; };
        return hasBody(Players::PlayersPool::Get(1)) && hasBody(&Players::PlayersPool::LocalPlayer()) &&
               hasBody(Entities::ActorsPool::Get(Entities::Actor::FirstNpcID)) && isThere(0) && isThere(1) &&
               isThere(2) && ObjectPool::Get(0)->ModelsObject();
    }

    std::optional<HeadlessGame> m_Game;
    int m_Inputs = 0;
    int m_Games = 0;
};

} // namespace Drovik::Testing
