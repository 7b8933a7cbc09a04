/*
 * Runs one edit of an object, from taking over the pointer and the page's messages to reporting
 * the result and giving them back. Pointer input arrives either from ReadMouse, polled in Update,
 * or from OnPointer, and both end in the same down, move and up handlers. A press selects the
 * hovered control, moves turn the pointer's travel into an amount for Drag, and a release clears
 * the selection. Hover, selection and mode live in a state shared by all edits, and its Active
 * entry decides which edit may clean up the shared page and input. FinishEdit reports before it
 * destroys the component, and OnDestroy does the restoring.
 */
#include "game/presentation/editor/EditObject.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Game.h"
#include "game/core/input/EngineInput.h"
#include "game/data/definitions/Definitions.h"
#include "game/net/rpc/EditReports.h"
#include "game/players/LocalPlayer.h"
#include "game/players/PlayersPool.h"
#include "game/players/characters/Character.h"
#include "game/presentation/hud/UI.h"
#include "game/webview/WebViewSystem.h"
#include "game/world/objects/ObjectPool.h"

namespace Drovik {
namespace {

using Mode = EditObject::AxisMoveMode;
using Control = EditObject::ControlType;
using Style = EditObjectControlButton::ControlStyle;
using Engine::CursorLockMode;

constexpr double UpdateInterval = 0.25;        ///< seconds between reports of a drag
constexpr float SignificantSqrMovement = 0.1f; ///< of the pointer's far point, in square metres
// Below this length an axis counts as having no direction, since normalizing it would divide by
// almost zero.
constexpr float MinAxisLength = 0.00001f;

struct ModeRow {
    Mode Value;
    std::string_view Name;
    /// A drag's share of the pointer's movement: metres, degrees or scale a metre, for a server object and for an
    /// attached one, which is small and close.
    float Rate, AttachedRate;
};

// RowOf uses the mode's number as the index, so the rows have to stay in the order of
// AxisMoveMode.
constexpr ModeRow Modes[]{
    {Mode::Movement, "move", 0.003f, 0.0005f},
    {Mode::Rotation, "rotate", 0.03f, 0.01f},
    {Mode::Scaling, "scale", 0.003f, 0.001f},
};

const ModeRow& RowOf(Mode mode) {
    return Modes[static_cast<int>(mode)];
}

/// Shared by all edits: the next one starts in the mode that the last one ended in.
struct EditorState {
    Control Hovered = Control::None;
    Control Selected = Control::None;
    Mode MoveMode = Mode::Movement;
    Engine::Ref<EditObject> Active; ///< the latest, which owns the page's interface
    bool MessageRegistered = false;
};

Engine::SceneLocal<EditorState> s_State;

/// Whether a control of the action is down, even while the action is switched off.
bool IsHeld(const Engine::InputAction& action) {
    return std::ranges::any_of(action.Bindings(),
                               [](const auto& binding) { return Engine::Input::Control(binding.Path).IsPressed(); });
}

void SetIgnoreJump(bool ignore) {
    if (Players::Character* character = Players::PlayersPool::LocalPlayer().Controller())
        character->IgnoreJump = ignore;
}

/// The object that the page's messages are for.
Engine::SceneObject* EditedObject() {
    // A server object being edited takes precedence over an attached one.
    if (MapObjectPlace* object = ObjectPool::EditingObject())
        return object->SceneObject.Get();
    Entities::PlayerAttachedObject* attached = Players::PlayersPool::LocalPlayer().EditingAttachedObject.Get();
    return attached ? &attached->Object() : nullptr;
}

// A message can arrive when the edit it was meant for has ended or been replaced. It is therefore
// dropped unless the active editor sits on the very object that the game holds as being edited.
void OnPageMessage(const Json& message) {
    const std::string action = Read<std::string>(message, "action");
    EditObject* editor = s_State->Active.Get();
    const Engine::SceneObject* edited = EditedObject();
    if (editor && edited && &editor->Object() == edited && !editor->IsBeingDestroyed())
        editor->ProcessAction(action);
}

} // namespace

void EditObject::SetMapObject(MapObjectPlace& mapObject, bool playerObject) {
    // shared_from_this needs the object to be owned by a shared_ptr already. Just a weak reference
    // is kept, so an edit doesn't keep a removed object alive, and each use has to lock it first.
    m_MapObject = std::static_pointer_cast<MapObjectPlace>(mapObject.shared_from_this());
    m_IsPlayerObject = playerObject;
}

EditObject::AxisMoveMode EditObject::MoveMode() const {
    const Mode mode = s_State->MoveMode;
    // The shared mode itself stays as it is. If an attached object's edit ended in scaling, a
    // server object edited next moves instead, and an attached object after that scales again.
    return mode == Mode::Scaling && !HasScale() ? Mode::Movement : mode;
}

EditObject::ControlType EditObject::HoveredControl() {
    return s_State->Hovered;
}

EditObject::ControlType EditObject::SelectedControl() {
    return s_State->Selected;
}

// Sends the final pose while the object is still there, then ends the edit; a second call during
// the destruction sends nothing. An attached object reports its pose relative to its parent, scale
// included, while a server object reports its world position and rotation. If the server object is
// gone already, the edit ends without a report.
void EditObject::FinishEdit(EditResponseType response) {
    if (IsBeingDestroyed())
        return;
    const auto type = static_cast<int32_t>(response);
    if (const auto* attached = Object().GetInParents<Entities::PlayerAttachedObject>()) {
        const Engine::SceneObject& object = attached->Object();
        Network::EditReports::SendAttachedObject({type, attached->Index, attached->ModelInfo.ID, attached->BoneIndex,
                                                  object.LocalPosition(), object.LocalRotation(), object.LocalScale()});
    }
    if (const auto mapObject = m_MapObject.lock())
        Network::EditReports::SendObject(m_IsPlayerObject, mapObject->ID, type, Object().Position(),
                                         Object().Rotation());
    Destroy();
}

void EditObject::ProcessAction(std::string_view action) {
    if (action == "save")
        FinishEdit(EditResponseType::Save);
    else if (action == "cancel")
        FinishEdit(EditResponseType::Cancel);
    // "scale" is refused for an object without a scale, and then the mode stays what it was.
    for (const ModeRow& row : Modes)
        if (action == row.Name && (row.Value != Mode::Scaling || HasScale()))
            s_State->MoveMode = row.Value;
    // Reported whatever the action was, so that after a refused or unknown one the interface still
    // shows the mode in force.
    ReportMode();
}

void EditObject::OnCreate() {
    // Claimed at creation, ahead of Start, so that an older edit destroyed after this point finds
    // itself replaced and leaves the shared page and input alone.
    s_State->Active = this;
}

void EditObject::Start() {
    m_UI.Start(Object(), HasScale(), RowOf(MoveMode()).Name);
    // An edit that was replaced leaves its message handler registered, and the flag keeps this one
    // from adding a second. The handler looks up the active editor on each message, so it serves
    // the new edit as well.
    if (!s_State->MessageRegistered) {
        WebViewSystem::AddMessageEvent("objectEditor", OnPageMessage);
        s_State->MessageRegistered = true;
    }
    if (!UsesMouse()) {
        UI::Root().Pickable = true;
        WebViewSystem::SetChatVisible(false);
        WebViewSystem::ExecuteJavaScript("window.startCaptureTouchEvents();");
    }
    // Subscribed in mouse mode too, because pointers other than the mouse still come in this way.
    UI::Root().OnPointer.Subscribe(*this, [this](const Engine::Ui::PointerEvent& event) { OnPointer(event); });
    SetIgnoreJump(true);
    m_Started = true;
}

void EditObject::Update() {
    if (!m_Started || IsBeingDestroyed())
        return;
    if (Game::Controls().UI.Escape.IsPressed()) {
        FinishEdit(EditResponseType::Cancel);
        return;
    }
    // Holding the jump key takes the cursor back, to look around.
    if (UsesMouse()) {
        const bool look = IsHeld(Game::Controls().OnFoot.Jump);
        // Being equal means that the cursor is in the wrong state: visible while looking around,
        // or hidden while not. The change is thus made once at each switch and not on every
        // update.
        if (Engine::Screen::IsCursorVisible() == look)
            Game::ChangeCursorVisible(!look, look ? CursorLockMode::Locked : CursorLockMode::Confined);
    }
    // OnPointerMove starts this watch at a significant movement. More than a quarter of a second
    // later the pose of that moment is sent and the watch is cleared, so the next report needs a
    // new significant movement. A long drag thus sends a few reports a second instead of one for
    // each move.
    if (m_PrevUpdateWatch && Engine::Time::Now(Engine::Clock::Unscaled) - *m_PrevUpdateWatch > UpdateInterval) {
        if (const auto mapObject = m_MapObject.lock())
            Network::EditReports::SendObject(m_IsPlayerObject, mapObject->ID,
                                             static_cast<int32_t>(EditResponseType::Update), Object().Position(),
                                             Object().Rotation());
        m_PrevUpdateWatch.reset();
    }
    // Has to run before ReadMouse, as a press selects what is hovered at that moment.
    if (UsesMouse())
        UpdateHover();
    m_UI.DrawControlButtons();
    if (UsesMouse())
        ReadMouse();
    else if (s_State->Selected == Control::None)
        Game::Input().Enable();
    else
        Game::Input().Disable();
}

void EditObject::OnDestroy() {
    EditorState& state = *s_State;
    const bool active = state.Active.Get() == this;
    m_UI.Destroy(active);
    if (!active)
        return; // another edit has begun, and the page and the input are its own
    // The shared state outlives this component, so its reference is cleared here, once the check
    // above has shown that it is still this edit's.
    state.Active = nullptr;
    // A drag that was under way ends with the edit, or the next edit would take it over.
    state.Selected = state.Hovered = Control::None;
    if (state.MessageRegistered) {
        WebViewSystem::RemoveMessageEvent("objectEditor");
        state.MessageRegistered = false;
    }
    if (UsesMouse()) {
        Game::ChangeCursorVisible(false, CursorLockMode::Locked);
    } else {
        UI::Root().Pickable = false;
        Game::Input().Enable();
        WebViewSystem::SetChatVisible(true);
        WebViewSystem::ExecuteJavaScript("window.stopCaptureTouchEvents();");
    }
    SetIgnoreJump(false);

    Players::LocalPlayer& player = Players::PlayersPool::LocalPlayer();
    // Both references are cleared just when they still name this edit's object; one that has been
    // set to another object since is left as it is.
    if (player.EditingAttachedObject &&
        player.EditingAttachedObject.Get() == Object().Get<Entities::PlayerAttachedObject>())
        player.EditingAttachedObject = nullptr;
    if (const auto mapObject = m_MapObject.lock(); mapObject && mapObject.get() == ObjectPool::EditingObject())
        ObjectPool::SetEditingObject(nullptr);
}

bool EditObject::HasScale() const {
    return Object().GetInParents<Entities::PlayerAttachedObject>() != nullptr;
}

bool EditObject::UsesMouse() const {
    return Game::Input().IsMouseKeyboardInput();
}

void EditObject::ReportMode() {
    m_UI.SetMoveMode(RowOf(MoveMode()).Name);
}

// A control can be taken up when none is hovered or held. With the mouse the cursor must show as
// well, so looking around doesn't pick up a button that lies under the hidden pointer.
bool EditObject::MayHover() const {
    const EditorState& state = *s_State;
    return state.Hovered == Control::None && state.Selected == Control::None &&
           (!UsesMouse() || Engine::Screen::IsCursorVisible());
}

EditObject::ControlType EditObject::ControlUnder(const Vector2& screenPosition) const {
    // Where buttons overlap, the first one in the container's order wins.
    for (const auto& [type, button] : m_UI.ControlButtons)
        if (button.IsActive() && button.IsPointerOver(screenPosition))
            return type;
    return Control::None;
}

void EditObject::UpdateHover() {
    EditorState& state = *s_State;
    const Vector2 mouse = Engine::Input::Control("<Mouse>/position").Value;
    // Cleared first, because MayHover refuses while anything is hovered. During a drag or while
    // looking around it stays cleared, so other buttons don't light up.
    state.Hovered = Control::None;
    if (MayHover())
        state.Hovered = ControlUnder(mouse);
    for (auto& [type, button] : m_UI.ControlButtons) {
        // The held control is tested before the hovered one, so it keeps its active look wherever
        // the pointer goes.
        if (button.IsActive())
            button.SetStyle(type == state.Selected  ? Style::Active
                            : type == state.Hovered ? Style::Hover
                                                    : Style::None);
    }
}

void EditObject::ReadMouse() {
    const Engine::InputControl& button = Engine::Input::Control("<Mouse>/leftButton");
    const Vector2 mouse = Engine::Input::Control("<Mouse>/position").Value;
    if (button.WentDown)
        OnPointerDown(mouse);
    else if (button.WentUp)
        OnPointerUp();
    else if (button.IsPressed())
        OnPointerMove(mouse);
}

void EditObject::OnPointer(const Engine::Ui::PointerEvent& event) {
    // The mouse is read from its device, so a copy that the page passes on would count twice.
    if (UsesMouse() && event.PointerId == Engine::Ui::PointerEvent::MouseId)
        return;
    switch (event.Action) {
    case Engine::Ui::PointerAction::Down: OnPointerDown(event.ScreenPosition); break;
    case Engine::Ui::PointerAction::Up: OnPointerUp(); break;
    case Engine::Ui::PointerAction::Move: OnPointerMove(event.ScreenPosition); break;
    }
}

void EditObject::OnPointerDown(const Vector2& screenPosition) {
    EditorState& state = *s_State;
    // UpdateHover runs for the mouse alone, so a touch has to find its control here, at the moment
    // it lands.
    if (state.Hovered == Control::None && MayHover())
        state.Hovered = ControlUnder(screenPosition);
    if (state.Hovered != Control::None)
        state.Selected = state.Hovered;
}

void EditObject::OnPointerUp() {
    EditorState& state = *s_State;
    if (state.Selected == Control::None)
        return;
    // With the virtual controls nothing clears the hover between touches, so the next touch would take it.
    state.Selected = state.Hovered = Control::None;
    // Zero stands for no previous point, so the next drag starts from its own first point and the
    // object doesn't jump by the distance between the two.
    m_PrevMouseWorldPosition = Vector3(0);
}

// Measures the pointer's travel on the camera's far plane and hands it to Drag as a signed length.
// The distances are those of far points and not of the object, which is why the rates in Modes are
// so small. Without a selected axis or a main camera nothing happens.
void EditObject::OnPointerMove(const Vector2& screenPosition) {
    const EditObjectAxis* axis = m_UI.AxisOf(s_State->Selected);
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!axis || !camera)
        return;
    const Engine::SceneObject& eye = camera->Object();
    const Vector3 direction = Math::Normalize(camera->ScreenPointToRay(screenPosition).Direction);
    const float ahead = Math::Dot(direction, eye.Forward());
    // A ray at a right angle to the view or pointing backwards doesn't meet the far plane, and the
    // division below needs a positive number.
    if (ahead <= Math::MinLength)
        return;
    // FarClip is a depth along the view, so a slanted ray has to go further to reach it. With a
    // FarClip of 400 and an ahead of 0.8, the point lies 500 metres along the ray.
    const Vector3 point = eye.Position() + direction * (camera->FarClip / ahead);
    // The first move of a drag compares the point with itself, which gives a change of zero and
    // sets the starting point.
    if (m_PrevMouseWorldPosition == Vector3(0))
        m_PrevMouseWorldPosition = point;
    const Vector3 delta = point - m_PrevMouseWorldPosition;
    m_PrevMouseWorldPosition = point;

    // The limit is squared, so it is passed at about 0.32 metres of travel. A watch that is
    // already running isn't restarted, or steady dragging would keep putting the report off.
    // Attached objects have no map object and so send no reports during a drag.
    if (!m_MapObject.expired() && Math::SqrLength(delta) > SignificantSqrMovement && !m_PrevUpdateWatch)
        m_PrevUpdateWatch = Engine::Time::Now(Engine::Clock::Unscaled);
    const Vector3 along = Math::Normalize(axis->WorldPoint(axis->Second()) - axis->WorldPoint(axis->First()));
    // The axis decides just the sign, and the amount is the whole travel. With the axis along X, a
    // delta of (-3, 4, 0) gives -5 and not -3.
    const float amount = Math::Dot(delta, along) < 0 ? -Math::Length(delta) : Math::Length(delta);
    Drag(*axis, amount);
}

void EditObject::Drag(const EditObjectAxis& axis, float amount) {
    const ModeRow& row = RowOf(MoveMode());
    // An amount of 100 moves a server object by 0.3 metres or turns it by 3 degrees. For an
    // attached one it is 0.05 metres, 1 degree or 0.1 of scale.
    const float change = amount * (HasScale() ? row.AttachedRate : row.Rate);
    const Vector3 local = axis.Second() - axis.First();
    // The axis in the object's own frame, for rotation and scaling; movement takes the world
    // direction instead.
    const Vector3 a = Math::Length(local) < MinAxisLength ? Vector3(0) : Math::Normalize(local);
    Engine::SceneObject& object = Object();
    switch (row.Value) {
    case Mode::Movement: {
        // WorldPoint applies the object's rotation, so a turned object moves along its own axis
        // and not the world's.
        const Vector3 w = Math::Normalize(axis.WorldPoint(axis.Second()) - axis.WorldPoint(axis.First()));
        object.SetPosition(object.Position() + w * change);
        break;
    }
    case Mode::Rotation:
        // Multiplying on the right turns the object about its own axis as it stands now. A zero
        // axis has no direction to turn about and is skipped.
        if (a != Vector3(0))
            object.SetLocalRotation(object.LocalRotation() * Math::AngleAxis(change, a));
        break;
    case Mode::Scaling:
        // Never below zero, or a mirrored object could be saved.
        object.SetLocalScale(glm::max(object.LocalScale() + a * change, Vector3(0)));
        break;
    }
}

} // namespace Drovik
