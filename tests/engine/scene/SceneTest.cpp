/*
 * Checks the order in which a scene calls component hooks, phases and waits, and how objects are
 * parented, moved and destroyed. Tracer and the coroutines append words to one shared trace,
 * frames are run by hand, and TakeTrace hands the words over for comparison with an expected
 * string. The order of words is therefore the order of calls, and a hook that runs twice or not at
 * all shows up as well.
 */
#include "tests/support/SceneTest.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneLocal.h"

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using Testing::IsNear;
using Scenes = Testing::SceneTest;

SceneLocal<std::string> s_Trace;

void Note(std::string_view word) {
    *s_Trace += fmt::format("{} ", word);
}

// Empties the trace as it returns it, so each expectation covers just what was noted since the
// last call.
std::string TakeTrace() {
    return std::exchange(*s_Trace, {});
}

class Tracer final : public Component {
public:
    // Runs inside OnDestroy, after the word is noted, so a test can act in the middle of
    // destruction. The empty default keeps the call valid where no test sets it.
    std::function<void()> WhenDestroyed = [] {};

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note(fmt::format("step:{}", Time::DeltaTime())); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override {
        Note("destroy");
        WhenDestroyed();
    }
};

Task<> NoteStepWaits() {
    co_await NextStep();
    Note("next-step");
    co_await EndOfStep();
    Note("end-of-step");
}

Task<> NoteFrameWait() {
    co_await NextFrame();
    Note("wait");
}

TEST_F(Scenes, AFrameRunsInOrder) {
    // A quarter is exact in binary, so the step's length prints as 0.25 in the trace.
    Time::SetFixedDeltaTime(0.25f);
    SceneObject::Create("A").Add<Tracer>();
    RunFrame(0.25f);
    EXPECT_EQ(TakeTrace(), "create enable start update late ");

    Scene::Current().On(Phase::Input).Subscribe([] { Note("input"); });
    Scene::Current().On(Phase::Simulate).Subscribe([] { Note("simulate"); });
    Scene::Current().On(Phase::Animate).Subscribe([] { Note("animate"); });
    // Both coroutines are started before the frame and left to run on their own; their words show
    // where in the frame each wait resumes, such as NextFrame between Update and the Animate
    // phase.
    NoteStepWaits();
    NoteFrameWait();
    RunFrame(100); // catch-up is capped
    EXPECT_EQ(TakeTrace(), "input step:0.25 next-step simulate end-of-step update wait animate late ");
}

TEST_F(Scenes, AnInactiveParentSilencesItsChildren) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("Child", &parent);
    child.Add<Tracer>();
    RunFrame(0);
    EXPECT_EQ(TakeTrace(), "create ");
    child.SetParent(nullptr);
    RunFrame(0);
    child.SetParent(&parent);
    RunFrame(0);
    // Start runs once in a component's life: it follows the first enable, when the child left its
    // inactive parent, but not this second one.
    parent.SetActive(true);
    RunFrame(0);
    EXPECT_EQ(TakeTrace(), "enable start update late disable enable update late ");
}

TEST_F(Scenes, AllHooksRunBeforeAnythingIsFreed) {
    SceneObject &parent = SceneObject::Create("Parent"), &other = SceneObject::Create("Other");
    const Ref<Tracer> first = parent.Add<Tracer>();
    const Ref<Tracer> second = SceneObject::Create("Child", &parent).Add<Tracer>();
    const Ref<Tracer> third = other.Add<Tracer>();
    // Destruction spreads while hooks run: the child's hook destroys the other object, whose own
    // hook then reads the parent's name. That works only if the parent, already past its
    // OnDestroy, hasn't been freed yet.
    second->WhenDestroyed = [&] { other.Destroy(); };
    third->WhenDestroyed = [&] { Note(first->Object().Name()); };
    second->Object().Destroy();
    // Destroying what is already being destroyed, directly or through its parent, must not repeat
    // a hook: the trace ends with one destroy for each of the three tracers.
    second->Destroy();
    parent.Destroy();
    EXPECT_TRUE(first && first->IsBeingDestroyed());
    RunFrame(0);
    EXPECT_THAT(TakeTrace(), testing::EndsWith("disable disable destroy destroy disable destroy Parent "));
    EXPECT_TRUE(Scene::Current().Objects().empty());

    // A new object comes first, so that a Ref to a freed component must read as empty even when
    // something else may have taken its place.
    SceneObject::Create("Reuses the cells").Add<Tracer>();
    EXPECT_FALSE(first || second || third);
    EXPECT_THROW(first->Destroy(), Error);
}

TEST_F(Scenes, AComponentCanBeDestroyedInsideItsOwnEvent) {
    Event<> event;
    auto& tracer = SceneObject::Create("A").Add<Tracer>();
    int calls = 0;
    // The handler destroys its own subscriber and runs a frame while Raise is still under way. The
    // second handler belongs to the same component and must be skipped, or calls would reach 11.
    event.Subscribe(tracer, [&] {
        ++calls;
        tracer.Object().Destroy();
        RunFrame(0);
    });
    event.Subscribe(tracer, [&] { calls += 10; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(Scenes, TransformsComposeAndReparentingKeepsThePose) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    EXPECT_THAT(child.Position(), IsNear(Vector3(0, 0, 1), 1e-5f));
    // The turn takes the child's local +Z to world +X and the scale doubles it, so the child lands
    // at 10 + 2 * 1 = 12.
    parent.SetPose({10, 0, 0}, Math::Euler(0, 90, 0));
    parent.SetLocalScale(Vector3(2));
    EXPECT_THAT(child.Position(), IsNear(Vector3(12, 0, 0), 1e-5f));
    EXPECT_THROW(parent.SetParent(&child), Error);

    // The detached child keeps its world turn and scale too, so its local point (0, 0, 1) lies at
    // 12 + 2 = 14.
    child.SetParent(nullptr);
    EXPECT_THAT(child.TransformPoint({0, 0, 1}), IsNear(Vector3(14, 0, 0), 1e-5f));
    child.SetPosition({NAN, 0, 0});
    EXPECT_THAT(child.Position(), IsNear(Vector3(12, 0, 0), 1e-5f));
    EXPECT_THAT(TakeProblems(), ElementsAre("Refused a non-finite transform for Child"));
}

} // namespace
} // namespace Drovik::Engine
