/*
 * Watches players and vehicles through the spectator's camera and checks what is loaded, sent and
 * let go on the way. Command() lets the server act on a chat command, while some tests send the
 * client its messages directly. A target counts as watched once Spectate has loaded it and the
 * main camera follows it, and the world streams around it meanwhile. While watching, the client
 * sends where it looks instead of where it stands.
 */
#include "game/presentation/camera/Spectate.h"

#include "game/core/Game.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/vehicles/VehiclesPool.h"
#include "game/world/stream/WorldStream.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Sandbox {
namespace {

using Testing::IsNear;

class Spectating : public Testing::PlayTest {
protected:
    // Handed to the server as if this player's client had sent it, so the server's own answer
    // starts the spectating.
    void Command(std::string_view line) {
        Server.Receive(*Server.Find(Me().ID()), Message(Rpc::ServerCommand).Str32(line));
    }

    // All three must agree: the world is loaded, the camera follows this very object, and it does
    // so in the expected mode. Without a current Spectate the answer is false.
    static bool IsWatching(const Entity& target, CameraMode mode) {
        const Spectate* spectate = Spectate::Current();
        return spectate && spectate->LoadingStatus() == SpectateLoadingStatus::Loaded &&
               Game::MainCamera().Target() == &target && Game::MainCamera().Mode() == mode;
    }

    /// Where the server last heard that the spectator looks, in the client's axes.
    std::optional<Vector3> LastSpectateRecord() {
        // What the client has sent must reach the server before it can be taken there. Taking
        // until none is left makes the last record win, and no record gives an empty optional.
        Client().CatchUp(Server);
        std::optional<Vector3> last;
        while (const auto message = Server.Take(Packet::SpectateSync)) {
            Reader in(*message);
            // The six bytes before the position are skipped; ExpectEnd() then checks that nothing
            // follows it.
            in.Raw(6);
            last = Swapped(in.Vec());
            in.ExpectEnd();
        }
        return last;
    }
};

TEST_F(Spectating, APlayerAndThenAVehicleAreWatchedOnceTheWorldAroundThemHasStreamedIn) {
    LaunchAndSpawn();
    Players::RemotePlayer& other = AddOther(MyPosition() + Vector3(40, 0, 0));
    Command(fmt::format("/spectate {}", other.ID()));
    RunUntil([&] { return IsWatching(other, CameraMode::Ped); });
    EXPECT_TRUE(WorldStream::IsTarget(other.Object()));

    // The server hears where the spectator looks, and no more where it stands.
    RunFor(0.25f);
    // Throws away the records from before the watching began, so that the next half second is
    // judged alone.
    TakeRecords();
    RunFor(0.5f);
    EXPECT_THAT(TakeRecords(), testing::IsEmpty());
    EXPECT_THAT(LastSpectateRecord(), testing::Optional(IsNear(other.Object().Position() + Math::Up, 0.05f)));

    // Naming the same player again keeps what was loaded.
    Send(Message(Rpc::SetSpectatePlayer).U16(other.ID()));
    // A single frame is too short to hide a new start: were the target loaded afresh, the status
    // would not yet be Loaded.
    RunFrame();
    EXPECT_TRUE(IsWatching(other, CameraMode::Ped));
    EXPECT_TRUE(WorldStream::IsTarget(other.Object()));

    const VehicleId carId = Server.Vehicles.begin()->first;
    Command(fmt::format("/spectatecar {}", carId));
    // The car is looked up anew each time, since it is in the pool only while it is streamed in.
    RunUntil([&] {
        const Vehicles::BaseVehicle* car = Vehicles::VehiclesPool::Get(carId);
        return car && IsWatching(*car, CameraMode::Vehicle);
    });
    EXPECT_FALSE(WorldStream::IsTarget(other.Object())) << "the player watched before is let go";

    // The car leaves: the camera stops, and the car is waited for again.
    Send(Message(Rpc::WorldVehicleRemove).U16(carId));
    RunUntil([&] { return !Vehicles::VehiclesPool::Get(carId); });
    // One more frame lets Spectate notice that the car has gone. It keeps the id, which is how it
    // can wait for the car.
    RunFrame();
    EXPECT_EQ(Game::MainCamera().Mode(), CameraMode::None);
    EXPECT_EQ(Spectate::Current()->LoadingStatus(), SpectateLoadingStatus::None);
    EXPECT_EQ(Spectate::Current()->TargetID(), carId);
}

// Changing the target lets the last one go. Here that is the player itself, whose surroundings
// must stay loaded all the same.
TEST_F(Spectating, WatchingOneselfLeavesOnesOwnWorldInPlace) {
    LaunchAndSpawn();
    Players::RemotePlayer& other = AddOther(MyPosition() + Vector3(20, 0, 0));
    Command(fmt::format("/spectate {}", Me().ID()));
    RunUntil([&] { return IsWatching(Me(), CameraMode::Ped); });
    Command(fmt::format("/spectate {}", other.ID()));
    RunUntil([&] { return IsWatching(other, CameraMode::Ped); });
    EXPECT_TRUE(WorldStream::IsTarget(Me().Object()));
}

TEST_F(Spectating, ATargetThatNeverAppearsIsGivenUp) {
    LaunchAndSpawn();
    Send(Message(Rpc::ToggleSpectating).U8(1));
    Send(Message(Rpc::SetSpectatePlayer).U16(999));
    // One second short of the limit the target is still waited for; two more seconds end one
    // second past it.
    RunFor(Spectate::GiveUpAfter - 1, 0.25f);
    ASSERT_EQ(Spectate::Current()->TargetID(), 999);
    EXPECT_EQ(LastSpectateRecord(), std::nullopt) << "nothing is sent before the target is loaded";
    RunFor(2, 0.25f);
    EXPECT_EQ(Spectate::Current()->TargetID(), Spectate::NoTarget);
    EXPECT_THAT(TakeProblems(), testing::Contains(testing::HasSubstr("never streamed in")));
}

TEST_F(Spectating, TheHintToGetIntoAVehicleIsGoneWhileWatching) {
    LaunchAndSpawn();
    Players::RemotePlayer& other = AddOther(MyPosition() + Vector3(20, 0, 0));
    Command("/car");
    RunUntil([&] { return Page().CountScripts("hasNearestVehicle = true") > 0; });
    Command(fmt::format("/spectate {}", other.ID()));
    RunUntil([&] { return Page().CountScripts("hasNearestVehicle = false") > 0; });
}

TEST_F(Spectating, EndingItBringsThePlayerBack) {
    LaunchAndSpawn();
    Players::RemotePlayer& other = AddOther(MyPosition() + Vector3(20, 0, 0));
    Command(fmt::format("/spectate {}", other.ID()));
    RunUntil([&] { return IsWatching(other, CameraMode::Ped); });
    Command("/spectate off");
    RunUntil([] { return !Spectate::Current(); });
    EXPECT_FALSE(WorldStream::IsTarget(other.Object()));
    // Both signs of being back are needed: the player's own records flow again, and the camera
    // follows the player.
    RunUntil([&] { return !TakeRecords().empty() && Game::MainCamera().Target() == &Me(); });

    // Spectating anew makes a new watcher.
    Command(fmt::format("/spectate {}", other.ID()));
    RunUntil([&] { return IsWatching(other, CameraMode::Ped); });
}

} // namespace
} // namespace Drovik::Sandbox
