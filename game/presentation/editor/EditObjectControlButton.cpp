/*
 * Draws one round, lettered label in the HUD and keeps it over a point in the world. Update
 * projects the point through the main camera and places or hides the label, and IsPointerOver
 * tests a pointer against the place where the label was laid out. Viewport and screen positions
 * count up from the bottom while the document counts down from the top, so both methods flip the
 * vertical. The label belongs to the HUD and is held by reference, hence the checks for it before
 * each use.
 */
#include "game/presentation/editor/EditObjectControlButton.h"

#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/core/input/EngineInput.h"
#include "game/presentation/hud/UI.h"

namespace Drovik {
namespace {

using Style = EditObjectControlButton::ControlStyle;

constexpr float VirtualControlsScale = 1.5f;
constexpr float FontSize = 30;
constexpr float Gap = 3; ///< HUD units to the left of its place

const Color Cream{0.97f, 0.95f, 0.88f, 1};
const Color Black{0, 0, 0, 1};

// SetStyle indexes the table with the style's number, so its rows have to follow None, Hover,
// Active. Hidden has no row and must be turned away before the lookup.
struct Look {
    Color Text, Background;
};

/// By style; `Hidden` changes neither.
const Look Looks[]{
    {Cream, {Cream.r, Cream.g, Cream.b, 0.25f}},
    {Black, Cream},
    {Black, Cream},
};

/// Where a viewport point may lie for the button to show; a little beyond the edges, so that it doesn't flicker.
constexpr Vector2 ShownFrom{-0.5f, -0.2f}, ShownTo{1.5f, 1.2f};

} // namespace

EditObjectControlButton::EditObjectControlButton(ControlType control, AxisType axis, std::string text)
    : m_Text(std::move(text)), m_Type(control), m_AxisType(axis) {
    // 60 units, or 90 with touch input; a corner radius of half of that makes the square label a
    // disc.
    const float size = ControlSize * (Game::Input().IsTouchInput() ? VirtualControlsScale : 1);
    Engine::Ui::Label& label = UI::Root().Add<Engine::Ui::Label>("Edit " + m_Text);
    label.Text = m_Text;
    label.Style.Size = FontSize;
    label.Style.Bold = true;
    label.Style.RichText = false;
    label.Absolute = true;
    label.Width = label.Height = size;
    label.Box.CornerRadius = size / 2;
    m_Label = label;
    SetStyle(Style::None);
}

void EditObjectControlButton::Update(const Vector3& worldPosition, int offsetIndex) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!m_Active || !m_Label || !camera)
        return;
    const Vector3 v = camera->WorldToViewportPoint(worldPosition);
    // A negative depth means a point behind the camera, whose X and Y could still fall within the
    // limits.
    const bool shown = v.z >= 0 && v.x >= ShownFrom.x && v.x <= ShownTo.x && v.y >= ShownFrom.y && v.y <= ShownTo.y;
    SetVisible(shown);
    if (!shown)
        return;
    const Vector2 root = UI::Document().Size();
    const float width = m_Label->Width ? m_Label->Width->Resolve(root.x) : m_Label->Size().x;
    // Centres the label on the point, then shifts it left. In a document of 1920 by 1080, a
    // viewport point of (0.5, 0.25) with a width of 60 and an index of 1 gives 960 - 30 - 63 = 867
    // from the left and 810 from the top.
    m_Label->Left = v.x * root.x - 0.5f * width - (ControlSize * offsetIndex + Gap);
    m_Label->Top = root.y - v.y * root.y;
}

bool EditObjectControlButton::IsPointerOver(const Vector2& screenPosition) const {
    if (!m_Active || !m_Label || !m_Label->Visible)
        return false;
    // The document's units from its top left, as the label was laid out.
    const Vector2 root = UI::Document().Size();
    const Vector2 screen = Vector2(Engine::Screen::Size());
    // Scales pixels to document units and flips the vertical. On a screen of 3840 by 2160 with a
    // document of 1920 by 1080, the pixel (960, 540) becomes (480, 810).
    const Vector2 point{screenPosition.x / screen.x * root.x, root.y - screenPosition.y / screen.y * root.y};
    const Vector2 from = m_Label->Position(), to = from + m_Label->Size();
    return point.x >= from.x && point.x <= to.x && point.y >= from.y && point.y <= to.y;
}

void EditObjectControlButton::SetStyle(ControlStyle style) {
    if (style == Style::Hidden || !m_Label)
        return;
    const Look& look = Looks[static_cast<int>(style)];
    m_Label->Style.Tint = look.Text;
    m_Label->Box.Background = look.Background;
}

void EditObjectControlButton::SetVisible(bool visible) {
    if (m_Label)
        m_Label->Visible = visible;
}

void EditObjectControlButton::Destroy() {
    if (m_Label)
        m_Label->Remove();
}

bool EditObjectControlButton::IsVisible() const {
    return m_Label && m_Label->Visible;
}

} // namespace Drovik
