/*
 * Feeds the client what a server would say about other players, and checks the bodies it shows for
 * them. Messages pass through the fixture's server, either sent straight to our client or received
 * as if from the other player, and the checks come after frames are run or `CatchUp` is called.
 * Records give the height last, so a record at {9, 0, 11} is expected near (9, 10, 0) in the
 * world.
 */
#include "engine/assets/Asset.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/players/abilities/Crouch.h"
#include "game/players/abilities/Death.h"
#include "game/players/abilities/Jump.h"
#include "game/players/characters/Character.h"
#include "game/world/stream/WorldStream.h"
#include "tests/harness/PlayTest.h"

#include <random>

namespace Drovik::Sandbox {
namespace {

using namespace Players;
using Testing::IsNear;

class OtherPlayers : public Testing::PlayTest {
protected:
    /// Sends the record for a while, as the other's client would.
    void Repeat(const RemotePlayer& other, const OnFootRecord& record, float seconds,
                const std::function<void()>& eachTime = {}) {
        // A record goes out every second frame, and `eachTime` looks once per record, so a state
        // that comes and goes between two looks is missed.
        for (int left = RoundTo(seconds / (2 * FrameTime)); left > 0; --left) {
            Server.Send(Me().ID(), record.Relayed(other.ID()));
            RunFor(2 * FrameTime);
            if (eachTime)
                eachTime();
        }
    }
};

TEST_F(OtherPlayers, ARunnerIsFollowedOverABadNetwork) {
    // The other player does what ours tells the server, some way to the east. Each of a record's two legs, to the
    // server and from it, loses a fifth and takes 100 ms.
    const Vector3 apart(15, 0, 0);
    LaunchAndSpawn();
    const RemotePlayer& other = AddOther(MyPosition() + apart);
    std::mt19937 random(3);
    // Each record waits equally long, so the queue stays sorted by due time and looking at its
    // front is enough.
    std::deque<std::pair<double, OnFootRecord>> underWay;
    // Runs the frames and returns the greatest distance, in metres, between the other player and
    // where ours is at that moment, so the network's delay counts as error.
    const auto play = [&](float seconds) {
        float worst = 0;
        for (int frame = 0; frame < seconds / FrameTime; ++frame) {
            RunFrame();
            for (OnFootRecord& record : TakeRecords()) {
                // The shift is along x alone, which records and world share, so it needs no swap
                // of axes.
                record.Position += apart;
                // One draw for each leg: 4/5 * 4/5 lets 64% of the records through, and those
                // arrive after both delays, 0.2 s.
                if (random() % 5 > 0 && random() % 5 > 0)
                    underWay.emplace_back(Engine::Time::Now() + 0.2, record);
            }
            for (; !underWay.empty() && underWay.front().first <= Engine::Time::Now(); underWay.pop_front())
                Server.Receive(*Server.Find(other.ID()), underWay.front().second.Sent());
            worst = std::max(worst, Math::Distance(other.Object().Position(), MyPosition() + apart));
        }
        return worst;
    };

    for (const char* key : {"w", "a", "s", "d", "a", "w"}) {
        SetKey(key, true);
        EXPECT_LT(play(3), 2) << key;
        SetKey(key, false);
    }
    // Records still under way keep the other moving after the last key is up. These four seconds
    // take in that catching up, so that the next one can be held to 0.2 m.
    EXPECT_LT(play(4), 2);
    EXPECT_LT(play(1), 0.2f);
    EXPECT_LT(Math::Angle(other.Object().Rotation(), Me().Object().Rotation()), 2);
}

TEST_F(OtherPlayers, RecordsAreActedOut) {
    LaunchAndSpawn();
    RemotePlayer& other = AddOther({5, 10, 0});
    Character& body = *other.Controller();
    const auto position = [&] { return other.Object().Position(); };

    // 1.5 m off is closed gradually, about 0.4 m in this time; the next record, some 3.6 m off, is
    // jumped to at once.
    Repeat(other, {.Position = {6.5f, 0, 11}}, 0.125f);
    EXPECT_THAT(position(), IsNear(Vector3(5.4f, 10, 0), 0.35f)) << "pulled";
    Repeat(other, {.Position = {9, 0, 11}}, 0.125f);
    EXPECT_THAT(position(), IsNear(Vector3(9, 10, 0), 0.1f)) << "teleported";
    Repeat(other, {.Position = {1e30f, 0, 11}}, 0.125f);
    EXPECT_THAT(position(), IsNear(Vector3(9, 10, 0), 0.1f)) << "ignored";

    // The weapon shares its byte with a key's bit, 5 | 64 = 69, and must still be recognised.
    constexpr uint8_t BatAndYesKey = 5 | 1 << 6, Duck = 1, Minigun = 38;
    Repeat(other, {.Position = {9, 0, 11}, .Health = 49, .Weapon = BatAndYesKey, .SpecialAction = Duck}, 0.25f);
    EXPECT_TRUE(other.Weapon() && body.IsAbilityTypeActive<Crouch>());
    EXPECT_EQ(other.Health(), 49);
    Repeat(other, {.Position = {9, 0, 11}, .Weapon = Minigun}, 0.25f); // which the sandbox lacks
    EXPECT_FALSE(other.Weapon() || body.IsAbilityTypeActive<Crouch>());

    int jumps = 0;
    // Counts the starts of jumps. `Repeat` gets a fresh copy at each call, so `wasJumping` begins
    // as false each time while `jumps` is shared; a jump that lasted from one call into the next
    // would count twice.
    const auto countJumps = [&, wasJumping = false]() mutable {
        const bool isJumping = body.IsAbilityTypeActive<Jump>();
        jumps += isJumping && !wasJumping;
        wasJumping = isJumping;
    };
    // Held for four seconds, the key gives one jump; it must be released before it gives another.
    for (const uint16_t keys : {1 << 5, 0, 1 << 5})
        Repeat(other, {.Input = {.Keys = keys}, .Position = {9, 0, 11}}, keys ? 4 : 0.25f, countJumps);
    EXPECT_EQ(jumps, 2);

    Server.Receive(*Server.Find(other.ID()), Message(Rpc::Death).Zeros(24));
    Client().CatchUp(Server);
    EXPECT_TRUE(body.IsAbilityTypeActive<Death>());
}

TEST_F(OtherPlayers, AreStreamedByDistance) {
    LaunchAndSpawn();
    RemotePlayer& other = AddOther({5, 10, 0});
    EXPECT_EQ(PlayersPool::GetNearest({0, 10, 0}, 6), &other);
    EXPECT_EQ(PlayersPool::GetNearest({0, 10, 0}, 4), nullptr);

    // Out of range the player loses his body but stays known, so `other` remains valid and gets a
    // body again once he is near.
    Server.Find(other.ID())->Position = {300, 0, 11};
    RunUntil([] { return PlayersPool::PlayersInStream().empty(); });
    EXPECT_FALSE(other.Controller());
    Server.Find(other.ID())->Position = {-20, 0, 11};
    RunUntil([&] { return other.IsStarted(); });
    RunFor(1);
    EXPECT_THAT(other.Object().Position(), IsNear(Vector3(-20, 10, 0), 0.1f));
}

TEST_F(OtherPlayers, MayComeChangeAndGoInAnyOrder) {
    LaunchAndSpawn();
    RunUntil([] { return WorldStream::IsIdle(); });
    const auto peds = [] { return Me().Object().Parent()->GetAllInChildren<Engine::SkinnedMeshRenderer>().size(); };
    std::mt19937 random(5);
    // What the client should hold by now: who has joined, and which of them have a body.
    std::set<PlayerId> joined, added;
    const auto act = [&](PlayerId id, int action) {
        const int skin = 1 + static_cast<int>(random() % 5);
        const Vector3 place(3.f * id, 5, 11);
        const Message messages[]{
            Message(Rpc::ServerJoin).U16(id).Zeros(40).Str8("Other"),
            Message(Rpc::ServerQuit).U16(id),
            Message(Rpc::WorldPlayerRemove).U16(id),
            Message(Rpc::WorldPlayerAdd).U16(id).U8(0).I32(skin).Vec(place).F32(0).U32(0),
            Message(Rpc::SetPlayerSkin).I32(id).I32(skin),
            Message(Rpc::WorldPlayerDeath).U16(id),
            Message(Rpc::ApplyAnimation).U16(id).Str8("ped").Str8("idle_chat").F32(1).Bit(true).Zeros(35),
            OnFootRecord{.Input = {0, 128, 1 << 5}, .Position = place, .Weapon = 5}.Relayed(id).Via(Delivery::Reliable),
        };
        // A second join is not sent, but other messages go out even for players who are unknown or
        // have no body.
        if (action == 0 && !joined.insert(id).second)
            return;
        if (action == 1)
            joined.erase(id);
        if (action == 1 || action == 2)
            added.erase(id);
        // An add before the join must leave nothing behind: only join, then add, gives a body.
        if (action == 3 && joined.contains(id))
            added.insert(id);
        Server.Send(Me().ID(), messages[action]);
    };
    const auto quitAll = [&] {
        // Iterates over a copy, as `act` erases from `joined`.
        for (const PlayerId id : std::set(joined))
            act(id, 1);
        Client().CatchUp(Server);
        RunFor(0.25f);
    };

    std::optional<size_t> assetsAtRest;
    for (int round = 0; round < 6; ++round) {
        for (int step = 0; step < 150; ++step) {
            constexpr int Actions[]{0, 0, 1, 2, 3, 3, 3, 4, 4, 5, 6, 7, 7};
            act(static_cast<PlayerId>(1 + random() % 3), Actions[random() % std::size(Actions)]);
            // From -2 to 2, so three times in five no frame runs and the next message follows at
            // once.
            for (int frames = static_cast<int>(random() % 5) - 2; frames > 0; --frames)
                RunFrame();
        }
        Client().CatchUp(Server);
        RunUntil([] { return std::ranges::all_of(PlayersPool::PlayersInStream(), &Players::Player::IsStarted); });
        EXPECT_EQ(PlayersPool::PlayersInStream().size(), added.size());
        // One more for our own player, who hangs under the same parent.
        EXPECT_EQ(peds(), added.size() + 1);
        quitAll();
        EXPECT_EQ(Me().Object().Parent()->Children().size(), 1u);
        // The first round has nothing to compare with and only sets the count; each later round
        // must come back to the one before, or assets have leaked.
        EXPECT_EQ(Engine::LiveAssetCount(), assetsAtRest.value_or(Engine::LiveAssetCount()));
        assetsAtRest = Engine::LiveAssetCount();
    }
}

} // namespace
} // namespace Drovik::Sandbox
