#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/presentation/editor/EditObject.h"
#include "game/presentation/hud/UI.h"
#include "game/world/objects/ObjectPool.h"
#include "sandbox/server/rules/Placing.h"
#include "tests/harness/PlayTest.h"

namespace Drovik::Sandbox {
namespace {

using testing::Contains;
using testing::HasSubstr;
using Testing::IsNear;
using testing::SizeIs;
using Control = EditObject::ControlType;

constexpr int Crate = 1000, Head = 2;
constexpr uint16_t Box = 7;
constexpr int32_t Cancel = 0, Save = 1, Update = 2;

/// The player stands on the square and looks north, at a crate in front of it.
class ObjectEditor : public Testing::PlayTest {
protected:
    /// With the virtual controls, which come from the page, or with the mouse.
    void Start(bool touch) {
        LaunchAndSpawn(Testing::TestClient::MiddleOfSquare, touch ? Json{{"input", "virtual"}} : Json::object());
        RunFor(0.5f);
        Send(Placing::Object(Box, Crate, {0, 6, 10}));
        RunUntil([] { return bool(ObjectPool::Get(Box)->SceneObject); });
    }

    static EditObject* MapEditor() {
        const MapObjectPlace* box = ObjectPool::Get(Box);
        return box && box->SceneObject ? box->SceneObject->Get<EditObject>() : nullptr;
    }

    static EditObject* AttachedEditor() {
        const auto* attached = Me().GetAttachedObject(0);
        return attached ? attached->Object().Get<EditObject>() : nullptr;
    }

    /// The middle of a button, in pixels from the bottom left, as the HUD last laid it out.
    static Vector2 ButtonAt(std::string_view label) {
        const Engine::Ui::Element* button = UI::Root().Find(fmt::format("Edit {}", label));
        EXPECT_TRUE(button && button->Visible) << label;
        if (!button)
            return {};
        const Vector2 middle = (button->Position() + 0.5f * button->Size()) / UI::Document().Size();
        return Vector2(middle.x, 1 - middle.y) * Vector2(Engine::Screen::Size());
    }

    /// The gizmo's axes, which stand apart from the object so as not to take its scale.
    static long AxesInScene() {
        return std::ranges::count_if(Engine::Scene::Current().Objects(), [](const auto& object) {
            return !object->IsBeingDestroyed() && object->template Get<Engine::MeshRenderer>() &&
                   (object->Name() == "X" || object->Name() == "Y" || object->Name() == "Z");
        });
    }

    /// How far the pointer's point on the far plane goes for a pixel, which a drag scales by its mode's rate.
    static float FarMetresPerPixel() {
        const Engine::Camera& camera = *Engine::Camera::Main();
        return 2 * camera.FarClip * std::tan(Math::Deg2Rad * camera.FieldOfView / 2) / Engine::Screen::Size().y;
    }

    void Mouse(const Vector2& position, bool pressed) {
        Engine::Input::Write("<Mouse>/position", position);
        Engine::Input::Write("<Mouse>/leftButton", pressed ? 1.f : 0.f);
        RunFrame(0.05f);
    }

    /// A finger of the page, in fractions of the window from its top left.
    void Touch(std::string_view action, const Vector2& pixels) {
        const Vector2 at = pixels / Vector2(Engine::Screen::Size());
        Page().Post(fmt::format("!{}&1&{}&{}&", action, at.x, 1 - at.y));
        RunFrame(0.05f);
    }

    void PageAction(std::string_view action) {
        Page().Post(ToText({{"type", "objectEditor"}, {"action", action}}));
        RunFrame();
    }

    struct ObjectReport {
        bool PlayerObject;
        uint16_t Id;
        int32_t Response;
        Vector3 Position, Angles; ///< the wire's
    };

    std::vector<ObjectReport> ObjectReports() {
        std::vector<ObjectReport> reports;
        while (auto message = Server.Take(Rpc::EditObject)) {
            Reader in(*message);
            reports.push_back({in.Bit(), in.U16(), in.I32(), in.Vec(), in.Vec()});
            in.ExpectEnd();
        }
        return reports;
    }
};

TEST_F(ObjectEditor, TheMouseDragsAServerObjectWhichReportsWhileMovingAndOnSave) {
    Start(false);
    Send(Message(Rpc::EditObject).Bit(true).U16(Box));
    RunUntil([] { return MapEditor() != nullptr; });
    RunFrame();
    EXPECT_THAT(Page().Scripts, Contains("window.openInterface('ObjectEditor', [false, 'move']);"));
    // No scaling for a server object: it keeps moving.
    PageAction("scale");
    EXPECT_EQ(MapEditor()->MoveMode(), EditObject::AxisMoveMode::Movement);
    EXPECT_THAT(Page().Scripts, Contains("window.interface('ObjectEditor').setActive('move')"));

    const Vector3 before = MapEditor()->Object().Position();
    Vector2 pointer = ButtonAt("X");
    Mouse(pointer, false);
    EXPECT_EQ(EditObject::HoveredControl(), Control::X);
    Mouse(pointer, true);
    EXPECT_EQ(EditObject::SelectedControl(), Control::X);
    for (int i = 0; i < 12; ++i)
        Mouse(pointer += Vector2(10, 0), true);
    Mouse(pointer, false);
    EXPECT_EQ(EditObject::SelectedControl(), Control::None);
    const Vector3 moved = MapEditor()->Object().Position() - before;
    // The first move only marks where the drag began.
    EXPECT_NEAR(moved.x, 11 * 10 * FarMetresPerPixel() * 0.003f, 1e-3f);
    EXPECT_THAT(Vector2(moved.y, moved.z), IsNear(Vector2(0), 1e-4f));
    // Without a selected control, moving the pointer changes nothing.
    Mouse(pointer + Vector2(50, 0), false);
    EXPECT_NEAR(MapEditor()->Object().Position().x - before.x, moved.x, 1e-5f);

    // Turned a quarter about the up axis, it is reported as -90 about the server's z.
    MapEditor()->Object().SetRotation(Math::AngleAxis(90, Math::Up));
    PageAction("save");
    Client().CatchUp(Server);
    const std::vector<ObjectReport> reports = ObjectReports();
    ASSERT_GE(reports.size(), 2u);
    for (size_t i = 0; i + 1 < reports.size(); ++i)
        EXPECT_EQ(reports[i].Response, Update);
    const ObjectReport& saved = reports.back();
    EXPECT_TRUE(saved.PlayerObject);
    EXPECT_EQ(saved.Id, Box);
    EXPECT_EQ(saved.Response, Save);
    EXPECT_THAT(saved.Position, IsNear(Swapped(before + moved), 1e-3f));
    EXPECT_THAT(saved.Angles, IsNear(Vector3(0, 0, -90), 1e-3f));
    RunFrame();
    EXPECT_FALSE(MapEditor());
    EXPECT_FALSE(ObjectPool::EditingObject());
    EXPECT_THAT(Page().Scripts, Contains("window.closeInterface('ObjectEditor');"));
}

TEST_F(ObjectEditor, EscapeCancelsAndADestroyedObjectEndsItsEditQuietly) {
    Start(false);
    Send(Message(Rpc::EditObject).Bit(false).U16(Box));
    RunUntil([] { return MapEditor() != nullptr; });
    RunFrame();
    HoldKey("escape", 0.05f);
    const std::vector<ObjectReport> reports = ObjectReports();
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0].Response, Cancel);
    EXPECT_FALSE(reports[0].PlayerObject);

    // Unknown ids and slots do nothing; an empty slot is logged.
    Send(Message(Rpc::EditObject).Bit(false).U16(99));
    Send(Message(Rpc::EditAttachedObject).I32(5));
    EXPECT_THAT(TakeProblems(), SizeIs(1));
    RunFor(0.2f);

    Send(Message(Rpc::EditObject).Bit(false).U16(Box));
    RunUntil([] { return MapEditor() != nullptr; });
    RunFrame();
    EXPECT_EQ(AxesInScene(), 3);
    Page().TakeScripts();
    Send(Message(Rpc::DestroyObject).U16(Box));
    RunFor(0.2f);
    EXPECT_FALSE(ObjectPool::EditingObject());
    EXPECT_THAT(Page().Scripts, Contains("window.closeInterface('ObjectEditor');"));
    EXPECT_FALSE(UI::Root().Find("Edit X"));
    EXPECT_EQ(AxesInScene(), 0);
    EXPECT_THAT(ObjectReports(), SizeIs(0));
}

TEST_F(ObjectEditor, TouchMovesAndScalesAnAttachedObjectWhichReportsOnlyItsSave) {
    Start(true);
    Send(Placing::Attach(Me().ID(), 0, Crate, Head));
    RunUntil([] { return Me().GetAttachedObject(0) != nullptr; });
    Send(Message(Rpc::EditAttachedObject).I32(0));
    RunUntil([] { return AttachedEditor() != nullptr; });
    RunFrame();
    EXPECT_THAT(Page().Scripts, Contains("window.openInterface('ObjectEditor', [true, 'move']);"));
    EXPECT_THAT(Page().Scripts, Contains("window.startCaptureTouchEvents();"));
    EXPECT_NEAR(UI::Root().Find("Edit X")->Size().x, 90, 1e-3f);

    Engine::SceneObject& attached = AttachedEditor()->Object();
    const Vector3 before = attached.LocalPosition();
    Vector2 pointer = ButtonAt("Z"); // the client's up axis
    Touch("touchStart", pointer);
    EXPECT_EQ(EditObject::SelectedControl(), Control::Y);
    for (int i = 0; i < 10; ++i)
        Touch("touchMove", pointer += Vector2(0, 10));
    Touch("touchEnd", pointer);
    const Vector3 raised = attached.LocalPosition() - before;
    // Along its own up axis, whichever way the bone turns it, at the slower rate of a worn object.
    EXPECT_NEAR(Math::Length(raised), 9 * 10 * FarMetresPerPixel() * 0.0005f, 1e-4f);
    EXPECT_GT(std::abs(Math::Dot(Math::Normalize(raised), attached.LocalRotation() * Math::Up)), 0.99f);

    // A touch away from the buttons, after one on them, takes nothing.
    Touch("touchStart", {5, 5});
    Touch("touchMove", {5, 200});
    Touch("touchEnd", {5, 200});
    EXPECT_THAT(attached.LocalPosition() - before, IsNear(raised, 1e-6f));

    // Scaling far down stops at nothing, and the gizmo, which keeps its size, still knows which way is up.
    PageAction("scale");
    pointer = ButtonAt("Z");
    Touch("touchStart", pointer);
    for (int i = 0; i < 30; ++i)
        Touch("touchMove", pointer -= Vector2(0, 40));
    EXPECT_EQ(attached.LocalScale().y, 0);
    EXPECT_EQ(attached.LocalScale().x, 1);
    for (int i = 0; i < 5; ++i)
        Touch("touchMove", pointer += Vector2(0, 40));
    Touch("touchEnd", pointer);
    const float grown = 5 * 40 * FarMetresPerPixel() * 0.001f;
    EXPECT_NEAR(attached.LocalScale().y, grown, 1e-3f);

    PageAction("save");
    Reader in = Receive(Rpc::EditAttachedObject);
    EXPECT_EQ(in.I32(), Save);
    EXPECT_EQ(in.I32(), 0);
    EXPECT_EQ(in.I32(), Crate);
    EXPECT_EQ(in.I32(), Head);
    EXPECT_THAT(in.Vec(), IsNear(Swapped(before + raised), 1e-4f));
    EXPECT_THAT(in.Vec(), IsNear(Vector3(0), 1e-3f));
    EXPECT_THAT(in.Vec(), IsNear(Vector3(1, 1, grown), 1e-3f));
    EXPECT_EQ(in.I32(), 0);
    EXPECT_EQ(in.I32(), 0);
    in.ExpectEnd();
    EXPECT_FALSE(Server.Take(Rpc::EditObject));
    EXPECT_FALSE(Me().EditingAttachedObject);
    EXPECT_THAT(Page().Scripts, Contains("window.stopCaptureTouchEvents();"));
}

TEST_F(ObjectEditor, ACancelMidDragLeavesNothingSelectedForTheNextEdit) {
    Start(true);
    Send(Placing::Attach(Me().ID(), 0, Crate, Head));
    RunUntil([] { return Me().GetAttachedObject(0) != nullptr; });
    Send(Message(Rpc::EditAttachedObject).I32(0));
    RunUntil([] { return AttachedEditor() != nullptr; });
    RunFrame();
    const Vector2 pointer = ButtonAt("X");
    Touch("touchStart", pointer);
    ASSERT_EQ(EditObject::SelectedControl(), Control::X);

    Send(Message(Rpc::CancelEdit));
    RunFrame();
    EXPECT_FALSE(AttachedEditor());
    EXPECT_FALSE(Server.Take(Rpc::EditAttachedObject));
    Send(Message(Rpc::EditAttachedObject).I32(0));
    RunUntil([] { return AttachedEditor() != nullptr; });
    RunFrame();
    const Vector3 before = AttachedEditor()->Object().LocalPosition();
    Touch("touchMove", pointer + Vector2(200, 0));
    EXPECT_EQ(AttachedEditor()->Object().LocalPosition(), before);
    Touch("touchEnd", pointer + Vector2(200, 0));
}

} // namespace
} // namespace Drovik::Sandbox
