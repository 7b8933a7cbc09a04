/*
 * Feeds raw device values to a small action map and checks what its actions report. The fixture is
 * itself the map; its subscribers append S, P or C to one string as an action starts, performs or
 * is cancelled, so a test compares the whole order of events at once.
 */
#include "engine/input/InputActionMap.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Engine {
namespace {

class InputActions : public Testing::SceneTest, public InputActionMap {
protected:
    InputActions() {
        // The references declared below are initialised before this body runs. m_Look is not
        // subscribed, so pointer motion adds no letters.
        for (InputAction* action : {&m_Chat, &m_Move}) {
            action->Started.Subscribe([this] { m_Phases += 'S'; });
            action->Performed.Subscribe([this] { m_Phases += 'P'; });
            action->Canceled.Subscribe([this] { m_Phases += 'C'; });
        }
        Enable();
    }

    InputAction& m_Chat = Button("Chat", {"<Keyboard>/f6", "<Keyboard>/t"});
    InputAction& m_Move =
        Value("Move", {{"<Keyboard>/a", "<Keyboard>/d"}, {"<Gamepad>/leftStick/left", "<Gamepad>/leftStick/right"}});
    InputAction& m_Look = Value("Look", {"<Pointer>/delta"}, {[](Vector2 v) { return v * 2.f; }});
    std::string m_Phases;
};

TEST_F(InputActions, ATapWithinOneFrameIsSeenAndEitherKeyHoldsTheButton) {
    // Paths match in either case. The second key adds no phase, and releasing t leaves f6 holding
    // the button; C comes with the last release.
    Input::Write("<Keyboard>/T", 1);
    Input::Write("<Keyboard>/f6", 1);
    Input::Write("<Keyboard>/t", 0);
    EXPECT_EQ(m_Phases, "SP");
    Input::Write("<Keyboard>/f6", 0);
    EXPECT_EQ(m_Phases, "SPC");
    EXPECT_TRUE(m_Chat.WasPressedThisFrame() && !m_Chat.IsPressed());
    RunFrame();
    EXPECT_FALSE(m_Chat.WasPressedThisFrame());
}

TEST_F(InputActions, TheStrongestCompositeCountsAndMotionLastsOneFrame) {
    Input::Write("<Gamepad>/leftStick", {0.25f, 0.9f});
    Input::Write("<Keyboard>/a", 1);
    // Key a gives -1, stronger than the stick's 0.25; with d down as well the keys cancel to 0 and
    // the stick wins.
    EXPECT_EQ(m_Move.ReadValue(), -1);
    Input::Write("<Keyboard>/d", 1);
    EXPECT_EQ(m_Move.ReadValue(), 0.25f);

    Input::Accumulate("<Pointer>/delta", {1, 2});
    Input::Accumulate("<Pointer>/delta", {3, 0});
    EXPECT_EQ(m_Look.ReadVector(), Vector2(8, 4));
    RunFrame();
    EXPECT_EQ(m_Look.ReadVector(), Vector2(0));
}

TEST_F(InputActions, DisablingReleasesAndOnlyValuesPickUpWhatIsStillHeld) {
    Input::Write("<Keyboard>/t", 1);
    Input::Write("<Keyboard>/d", 1);
    Disable();
    // Each press gave SP and disabling cancels both. Once enabled again the button stays up
    // although t is still held, while the value reads d anew.
    EXPECT_EQ(m_Phases, "SPSPCC");
    EXPECT_EQ(m_Move.ReadValue(), 0);
    Enable();
    EXPECT_FALSE(m_Chat.IsPressed());
    EXPECT_EQ(m_Move.ReadValue(), 1);
}

} // namespace
} // namespace Drovik::Engine
