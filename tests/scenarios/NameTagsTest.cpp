/*
 * These tests put other players and NPCs around the player and check the tags drawn over their
 * heads: when they show, where they sit and what their parts contain. Server messages, page posts
 * and direct calls change an actor's state, and frames must run before its tag follows. The
 * helpers that fetch a tag therefore advance the game themselves, which matters wherever time is
 * measured. Tag elements are pooled, so a pointer to one can later belong to another actor.
 */
#include "engine/render/Camera.h"
#include "game/players/ActorTags.h"
#include "game/players/characters/Character.h"
#include "game/presentation/hud/UI.h"
#include "game/world/entities/ActorsPool.h"
#include "sandbox/server/rules/Placing.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Sandbox {
namespace {

using namespace Players;
namespace ActorsPool = Entities::ActorsPool;
using Engine::Ui::Element;
using Engine::Ui::Label;

/// The player stands in the middle of the square and looks north.
class NameTags : public Testing::PlayTest {
protected:
    static constexpr int Crate = 1000;

    NameTags() {
        LaunchAndSpawn({0, 10, 0});
        RunFor(0.5f);
    }

    /// After a few frames; null if it has no element yet.
    const Element* Tag(const Entities::Actor& actor) {
        // Each call moves the game on by a quarter of a second, and so does each IsShown, which
        // calls this.
        RunFor(0.25f);
        return actor.Tags() ? actor.Tags()->VisualElement() : nullptr;
    }

    /// Of the next `seconds`, those in which it showed.
    float ShownDuring(const Element& element, float seconds) {
        // Adds a frame's length for each frame after which the element is visible. The result is
        // exact only to about a frame at either end of a showing.
        float shown = 0;
        for (float left = seconds; left > 0; left -= FrameTime) {
            RunFrame();
            shown += element.Visible ? FrameTime : 0;
        }
        return shown;
    }

    bool IsShown(const Entities::Actor& actor) {
        const Element* tag = Tag(actor);
        return tag && tag->Visible;
    }

    template <class T = Element>
    static const T& Part(const Element& tag, std::string_view name) {
        // A part that is missing and one of another type both give null here and throw, so callers
        // can use the reference unchecked. The const is cast away only for the lookup and is back
        // on the result.
        const T* part = dynamic_cast<const T*>(const_cast<Element&>(tag).Find(name));
        if (!part)
            throw Error("The tag has no {}", name);
        return *part;
    }

    static Vector3 Head(const Entities::Actor& actor) {
        return actor.Controller()->BoneTransform(Bone::Head)->Position();
    }

    Message Bubble(PlayerId speaker, uint32_t color, float distance, int32_t milliseconds, std::string_view text) {
        return Message(Rpc::ChatBubble).U16(speaker).U32(color).F32(distance).I32(milliseconds).Str8(text);
    }
};

TEST_F(NameTags, AnotherPlayersTagShowsOnlyNearInViewAndInSight) {
    const struct {
        Vector3 Feet;
        bool Blocked, IsShown;
    } cases[]{
        {{0, 10, 29}, false, true},   {{0, 10, 30}, false, false}, // the head is over 30 m from the player
        {{0, 10, -12}, false, false},                              // behind the camera
        {{2, 10, 8}, true, false},    {{-2, 10, 8}, false, true},
    };
    for (const auto& test : cases) {
        const RemotePlayer& other = AddOther(test.Feet, "Other");
        if (test.Blocked) {
            // The crate is centred on the line of sight, halfway from the camera to the head, and
            // lowered by half a metre. The wait is for its collision to be there; before that,
            // nothing would block the view and the tag would still show.
            const Vector3 between = Math::Lerp(Engine::Camera::Main()->Object().Position(), Head(other), 0.5f);
            Send(Placing::Object(7, Crate, Swapped(between - Math::Up * 0.5f)));
            RunUntil([&] { return Engine::Physics::OverlapsAny(Engine::Sphere{between, 0.1f}); });
        }
        EXPECT_EQ(IsShown(other), test.IsShown) << testing::PrintToString(test.Feet);
        if (IsShown(other)) {
            // The tag hangs with the middle of its bottom edge at a point 0.4 m above the head.
            // Translate gives its left end, so half the box's width is added before comparing.
            const Vector3 anchor = Engine::Camera::Main()->WorldToViewportPoint(Head(other) + Math::Up * 0.4f);
            const Element& tag = *Tag(other);
            const Vector2 bottomMiddle = tag.Translate + Vector2(Part(tag, "Box").Size().x / 2, 0);
            EXPECT_THAT(bottomMiddle, Testing::IsNear(UI::FromViewport(anchor), 0.5f));
        }
        // Clears the player and the crate so that the next case starts with an empty view. The
        // destroy message goes out even when the case placed no crate.
        Rules::StreamOut(Server, *Server.Find(other.ID()));
        Send(Message(Rpc::DestroyObject).U16(7));
    }
}

TEST_F(NameTags, APlayerIsNamedInItsColourAndCanBeHidden) {
    RemotePlayer& other = AddOther({0, 10, 6}, "<color=#00FF00>Зелёный");
    const Label& name = Part<Label>(*Tag(other), "NickName");
    // Markup in a name is shown as plain characters, with the player's number after it. Rich text
    // is off, so a name cannot colour itself.
    EXPECT_EQ(name.Text, fmt::format("<color=#00FF00>Зелёный ({})", other.ID()));
    EXPECT_FALSE(name.Style.RichText);
    EXPECT_TRUE(name.Visible);

    // The colour is packed as red, green, blue, alpha from the top byte down. The alpha sent here
    // is 0, yet the tint is expected to be opaque.
    Send(Message(Rpc::SetPlayerColor).U16(other.ID()).U32(0xFF000000));
    EXPECT_EQ(name.Style.Tint, Color(1, 0, 0, 1));

    Send(Message(Rpc::ShowPlayerNameTag).U16(other.ID()).U8(0));
    EXPECT_FALSE(IsShown(other));
    Send(Message(Rpc::ShowPlayerNameTag).U16(other.ID()).U8(1));
    EXPECT_TRUE(IsShown(other));
    Page().Post(R"({"type": "setDrawLabelStatus", "status": false})");
    EXPECT_FALSE(IsShown(other));
}

TEST_F(NameTags, AnNpcShowsItsBarsButNoName) {
    // The position is in wire order, 6 m north at height 11. NPC 30 is found in the actors' pool
    // as 1030, its number plus 1000.
    Send(Placing::Npc(30, 1, {0, 6, 11}, 180));
    RunUntil([] { return ActorsPool::Get(1030) && ActorsPool::Get(1030)->IsStarted(); });
    const Entities::Actor& npc = *ActorsPool::Get(1030);
    const Element& tag = *Tag(npc);
    EXPECT_FALSE(Part(tag, "NickName").Visible);

    const struct {
        float Health, Armour, HealthShare;
        // Health is shown as a share of 100, held between 0 and 1: 150 fills the bar, -5 empties
        // it and 40 gives 0.4. Armour of 0 hides its bar altogether.
        bool HasArmour;
    } cases[]{{150, 0, 1, false}, {-5, 50, 0, true}, {40, 100, 0.4f, true}};
    for (const auto& test : cases) {
        Send(Message(Rpc::NpcSetHealth).I32(30).F32(test.Health));
        Send(Message(Rpc::NpcSetArmour).I32(30).F32(test.Armour));
        ASSERT_TRUE(Tag(npc)->Visible);
        const Element &health = Part(tag, "Health"), &armour = Part(tag, "Armour");
        EXPECT_NEAR(Part(health, "Progress").Size().x, test.HealthShare * health.Size().x, 0.01f) << test.Health;
        EXPECT_EQ(armour.Visible, test.HasArmour) << test.Armour;
        if (test.HasArmour)
            EXPECT_NEAR(Part(armour, "Progress").Size().x, test.Armour / 100 * armour.Size().x, 0.01f);
    }
}

TEST_F(NameTags, ABubbleLastsItsTimeWhileItCanBeSeen) {
    RemotePlayer& other = AddOther({0, 10, 6}, "Talker");
    const Label& bubble = Part<Label>(*Tag(other), "BubbleText");
    EXPECT_FALSE(bubble.Visible);

    Send(Bubble(Me().ID(), 0xFFFFFFFF, 20, 5000, "mine")); // a client doesn't show its own
    // The bubble reaches 15 m and lasts 5 s. A colour code in braces becomes a rich text tag,
    // which is closed at the end of the text.
    Send(Bubble(other.ID(), 0x00FF0000, 15, 5000, "{FFFF00}Привет"));
    RunFor(0.1f);
    EXPECT_TRUE(bubble.Visible);
    EXPECT_EQ(bubble.Text, "<color=#FFFF00>Привет</color>");
    EXPECT_EQ(bubble.Style.Tint, Color(0, 1, 0, 1));

    // Out of its reach, but with the tag in sight, the time stands still; it runs on when the player comes back.
    float shown = ShownDuring(bubble, 2);
    // From here the speaker is about 26 m away, beyond the bubble's 15 m but within the tag's 30
    // m.
    Send(Message(Rpc::SetPlayerPos).Vec(Swapped({0, 11, -20})));
    shown += ShownDuring(bubble, 10);
    EXPECT_TRUE(Tag(other)->Visible);
    EXPECT_FALSE(bubble.Visible);
    Send(Message(Rpc::SetPlayerPos).Vec(Swapped({0, 11, 0})));
    shown += ShownDuring(bubble, 6);
    // The bubble had 0.1 s before the counting began. Two more seconds were counted before the
    // move, none while away, and the remaining 2.9 s after the return: 4.9 s in all.
    EXPECT_NEAR(shown, 5 - 0.1f, 2 * FrameTime);
    EXPECT_FALSE(bubble.Visible);
}

TEST_F(NameTags, VoiceKeepsTheMicrophoneUpUntilItStops) {
    RemotePlayer& other = AddOther({0, 10, 6}, "Speaker");
    const Element& voice = Part(*Tag(other), "Voice");
    ActorTags& tags = *other.Tags();
    tags.DrawVoiceChatIcon();
    RunUntil([&] { return voice.Visible; });
    const Engine::Ui::Bitmap* icon = voice.Picture.get();
    ASSERT_TRUE(icon);
    // The calls go on for 2 s, longer than the icon lasts by itself, so each must renew its time.
    // The same picture pointer throughout shows that renewing does not load it again.
    for (int packet = 0; packet < 20; ++packet) {
        tags.DrawVoiceChatIcon();
        RunFor(0.1f);
        ASSERT_TRUE(voice.Visible);
        ASSERT_EQ(voice.Picture.get(), icon);
    }
    RunFor(0.3f); // 0.4 s after the last
    EXPECT_TRUE(voice.Visible);
    // Now 0.7 s after the last call. The icon must run out somewhere between 0.4 s and this, and
    // let go of its picture too.
    RunFor(0.3f);
    EXPECT_FALSE(voice.Visible || voice.Picture);
}

TEST_F(NameTags, ATagComesBackCleanFromThePool) {
    RemotePlayer& other = AddOther({0, 10, 6}, "Loud");
    const Element* tag = Tag(other);
    // A minute is far longer than the test runs, so the bubble cannot have ended by itself before
    // the tag is reused.
    Send(Bubble(other.ID(), 0xFFFFFFFF, 20, 60000, "Hello"));
    other.Tags()->DrawVoiceChatIcon(); // its picture loads on a worker
    RunUntil([&] { return Part(*tag, "BubbleText").Visible && Part(*tag, "Voice").Visible; });

    Send(Message(Rpc::WorldPlayerRemove).U16(other.ID()));
    RunFrame();
    // An NPC takes the tag next because it has no name, bubble or voice of its own; anything
    // visible in those parts would be left over from the player.
    Send(Placing::Npc(30, 1, {0, 6, 11}, 180));
    RunUntil([] { return ActorsPool::Get(1030) && ActorsPool::Get(1030)->IsStarted(); });
    const Element* reused = Tag(*ActorsPool::Get(1030));
    // Without the same element coming back, the checks below would say nothing about reuse.
    ASSERT_EQ(reused, tag);
    EXPECT_TRUE(reused->Visible);
    EXPECT_FALSE(Part(*reused, "NickName").Visible || Part(*reused, "BubbleText").Visible ||
                 Part(*reused, "Voice").Visible || Part(*reused, "Voice").Picture);
}

} // namespace
} // namespace Drovik::Sandbox
