#include "game/services/Intervals.h"

#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

class IntervalTimers : public Testing::SceneTest {
protected:
    std::string FiredIn(float seconds) {
        RunFrame(seconds);
        Intervals::Update();
        return std::exchange(m_Fired, {});
    }

    std::string m_Fired;
};

TEST_F(IntervalTimers, FireInOrderOnceAFrameAndDropTheOvershoot) {
    Engine::Time::SetScale(0);
    Intervals::Create(1, [&] { m_Fired += 'A'; });
    Intervals::Create(0.5f, [&] { m_Fired += 'B'; });
    EXPECT_EQ(FiredIn(0.5f), "B");
    EXPECT_EQ(FiredIn(0.5f), "AB");
    EXPECT_EQ(FiredIn(60), "AB");
    EXPECT_EQ(FiredIn(0.25f), "");
}

TEST_F(IntervalTimers, CallbacksMayThrowCreateAndRemove) {
    Engine::Ref<IntervalEvent> self;
    Intervals::Create(1, [] { throw Error("timer"); });
    self = Intervals::Create(1, [&] {
        Intervals::Remove(self);
        Intervals::Create(1, [&] { m_Fired += 'C'; });
        m_Fired += 'B';
    });
    EXPECT_EQ(FiredIn(1), "BC");
    EXPECT_EQ(FiredIn(0.5f), "");
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("timer"));
    Intervals::Remove(self);
    EXPECT_EQ(FiredIn(0.5f), "C");
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("timer"));
}

} // namespace
} // namespace Drovik
