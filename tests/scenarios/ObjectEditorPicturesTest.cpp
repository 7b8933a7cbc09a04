#include "KeptPicture.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/presentation/editor/EditObject.h"
#include "game/presentation/hud/UI.h"
#include "game/world/objects/ObjectPool.h"
#include "sandbox/server/rules/Placing.h"
#include "tests/harness/PlayTest.h"
#include "tests/harness/StreamedWorld.h"

namespace Drovik::Sandbox {
namespace {

using Testing::Picture;
using Testing::ScreenBox;
using Control = EditObject::ControlType;

constexpr int Crate = 1000;
constexpr uint16_t Box = 7;

/// The buttons' letters and a hovered button's disc.
bool IsCream(const Color& c) {
    return c.r > 0.85f && c.g > 0.82f && c.b > 0.72f;
}

/// A crate in the editor on the square, seen from the south-west and above, so that no axis points at the camera.
class ObjectEditorPictures : public Testing::DrawnPlayTest {
protected:
    ObjectEditorPictures() : Testing::DrawnPlayTest({640, 360}) {
        LaunchAndSpawn();
        Testing::SettleStream(*this);
        Send(Placing::Object(Box, Crate, {0, 6, 10}));
        RunUntil([] { return ObjectPool::Get(Box)->SceneObject && ObjectPool::Get(Box)->ModelsObject(); });
        const Vector3 crate = TheCrate().Position();
        Send(Message(Rpc::SetCameraPos).Vec(Swapped(crate + Vector3(-4, 2.5f, -4))));
        Send(Message(Rpc::SetCameraLookAt).Vec(Swapped(crate)));
        Engine::Input::Write("<Mouse>/position", Vector2(1, 1));
        RunFor(0.5f);
    }

    static Engine::SceneObject& TheCrate() { return *ObjectPool::Get(Box)->SceneObject; }
    static EditObject* Editor() { return TheCrate().Get<EditObject>(); }
    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    Picture Look(std::string_view name) { return Testing::KeptPicture(Capture(), name); }

    void StartEditing() {
        Send(Message(Rpc::EditObject).Bit(false).U16(Box));
        RunUntil([] { return Editor() != nullptr; });
        RunFor(0.2f);
    }

    /// Whether the pixel has clearly been tinted towards `tint` since `without`, as a half-transparent line tints it.
    static bool TintedToward(const Picture& with, const Picture& without, glm::ivec2 pixel, const Color& tint) {
        const Vector3 before(without.At(pixel)), change = Vector3(with.At(pixel)) - before;
        const Vector3 toward = Vector3(tint) - before;
        constexpr float LeastChange = 0.15f, MostAngle = 0.9f; ///< the cosine
        return Math::Length(change) > LeastChange &&
               Math::Dot(change, toward) > MostAngle * Math::Length(change) * Math::Length(toward);
    }

    /// Of the points along the negative half of an axis, the share where the edit's picture is tinted nearby with the
    /// axis's colour; the positive end is under its button.
    static float AxisDrawn(const Picture& with, const Picture& without, const EditObjectAxis& axis, const Color& tint) {
        constexpr int Samples = 20;
        constexpr float From = -0.9f, To = -0.2f; ///< of the half-line from the middle
        int drawn = 0;
        for (int i = 0; i < Samples; ++i) {
            const float t = From + (To - From) * static_cast<float>(i) / (Samples - 1);
            const glm::ivec2 pixel(OnScreen(axis.WorldPoint(axis.Second() * t)));
            bool tinted = false;
            for (int y = -2; y <= 2; ++y) {
                for (int x = -2; x <= 2; ++x)
                    tinted = tinted || TintedToward(with, without, pixel + glm::ivec2(x, y), tint);
            }
            drawn += tinted;
        }
        return static_cast<float>(drawn) / Samples;
    }

    /// A button's square in screen pixels, from the HUD's last layout.
    static ScreenBox ButtonBox(std::string_view label) {
        const Engine::Ui::Element& button = *UI::Root().Find(fmt::format("Edit {}", label));
        const Vector2 scale = Vector2(Engine::Screen::Size()) / UI::Document().Size();
        const Vector2 topLeft = button.Position() * scale, size = button.Size() * scale;
        const float height = static_cast<float>(Engine::Screen::Size().y);
        return ScreenBox::Spanning(Vector3(topLeft.x, height - topLeft.y - size.y, 0),
                                   Vector3(topLeft.x + size.x - 1, height - topLeft.y - 1, 0));
    }

    /// The square's four corner pixels, which a disc leaves as they were.
    static int CornersChanged(const Picture& with, const Picture& without, const ScreenBox& box) {
        int changed = 0;
        for (const glm::ivec2& corner : {box.Min, box.Max, {box.Min.x, box.Max.y}, {box.Max.x, box.Min.y}})
            changed += with.Changed(without, {corner, corner});
        return changed;
    }
};

TEST_F(ObjectEditorPictures, TheGizmoShowsThreeColouredAxesWithALetteredDiscAtEachEnd) {
    const Picture without = Look("a crate on the square");
    StartEditing();
    const Picture with = Look("a crate in the editor");
    const EditObjectControls& controls = Editor()->Controls();

    // East blue, up red, north green, drawn where the axes are, over the crate as over the ground.
    EXPECT_GT(AxisDrawn(with, without, controls.Axis.at(AxisType::X), {0, 0, 1, 1}), 0.8f);
    EXPECT_GT(AxisDrawn(with, without, controls.Axis.at(AxisType::Y), {1, 0, 0, 1}), 0.8f);
    EXPECT_GT(AxisDrawn(with, without, controls.Axis.at(AxisType::Z), {0, 1, 0, 1}), 0.8f);
    EXPECT_LT(AxisDrawn(with, without, controls.Axis.at(AxisType::X), {1, 0, 0, 1}), 0.2f) << "not in another's";

    for (const auto& [label, axis] : {std::pair{"X", AxisType::X}, {"Z", AxisType::Y}, {"Y", AxisType::Z}}) {
        SCOPED_TRACE(label);
        const ScreenBox box = ButtonBox(label);
        // Hung from the axis's end, across the middle of it.
        const EditObjectAxis& line = controls.Axis.at(axis);
        const Vector3 end = OnScreen(line.WorldPoint(line.Second()));
        EXPECT_NEAR(0.5f * static_cast<float>(box.Min.x + box.Max.x), end.x, 6);
        EXPECT_NEAR(static_cast<float>(box.Max.y), end.y, 3);
        // A letter in cream on a faint disc, whose square's corners show the world behind, or another axis's line.
        const int letter = with.Count(box, IsCream);
        EXPECT_GT(letter, 15);
        EXPECT_LT(letter, box.Area() / 3);
        EXPECT_GT(with.Changed(without, box), box.Area() / 3);
        EXPECT_LE(CornersChanged(with, without, box), 1);
    }
}

TEST_F(ObjectEditorPictures, TheButtonUnderTheMouseTurnsSolidAndGoesWhenTheEditEnds) {
    const Picture without = Look({});
    StartEditing();
    const ScreenBox box = ButtonBox("Z");
    Engine::Input::Write("<Mouse>/position", 0.5f * Vector2(box.Min + box.Max));
    RunFrame();
    ASSERT_EQ(EditObject::HoveredControl(), Control::Y);
    const Picture hovered = Look("the editor's up button under the mouse");
    // A cream disc with a dark letter: most of the square is cream, and the rest is mostly the letter.
    EXPECT_GT(hovered.Count(box, IsCream), box.Area() / 2);
    EXPECT_GT(hovered.Count(box, [](const Color& c) { return Math::Length(Vector3(c)) < 0.3f; }), 15);
    EXPECT_LT(Look({}).Count(ButtonBox("X"), IsCream), ButtonBox("X").Area() / 3) << "the others stay faint";

    // Around the gizmo, the picture is as it was before the edit.
    ScreenBox gizmo{glm::ivec2(OnScreen(TheCrate().Position())), glm::ivec2(OnScreen(TheCrate().Position()))};
    for (const auto& [type, axis] : Editor()->Controls().Axis) {
        for (const Vector3& end : {axis.First(), axis.Second()}) {
            const glm::ivec2 pixel(OnScreen(axis.WorldPoint(end)));
            gizmo = {glm::min(gizmo.Min, pixel - 25), glm::max(gizmo.Max, pixel + 25)};
        }
    }
    Editor()->ProcessAction("cancel");
    RunFrame();
    EXPECT_GT(hovered.Changed(without, gizmo), 300);
    EXPECT_EQ(Look({}).Changed(without, gizmo), 0) << "neither axes nor buttons are left";
}

} // namespace
} // namespace Drovik::Sandbox
