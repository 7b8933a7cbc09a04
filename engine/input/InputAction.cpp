/*
 * Reduces all bound controls to one value and derives flags and events from it. A change in any
 * control runs `ReadControls`, which hands the strongest value to `Take`, the only place that sets
 * `m_Value`. Processors apply on reading alone, so presses are judged by the raw value.
 */
#include "engine/input/InputAction.h"

#include "engine/scene/Scene.h"

namespace Drovik::Engine {

InputAction::InputAction(std::string name, Type type, std::vector<InputBinding> bindings,
                         std::vector<InputProcessor> processors)
    : m_Name(std::move(name)), m_Type(type), m_Bindings(std::move(bindings)), m_Processors(std::move(processors)) {
    const auto listenTo = [this](const std::string& path) {
        InputControl& control = Input::Control(path);
        control.OnChanged.Subscribe(*this, &InputAction::ReadControls);
        return &control;
    };
    for (const InputBinding& binding : m_Bindings)
        m_Sources.push_back(
            {listenTo(binding.Path), binding.NegativePath.empty() ? nullptr : listenTo(binding.NegativePath)});
    Scene::Current().On(Phase::Present).Subscribe(*this, [this] { m_WentDown = m_WentUp = false; });
}

void InputAction::SetEnabled(bool enabled) {
    // `m_Enabled` must change first, or `ReadControls` would return at once. A button already held
    // stays at rest until one of its controls changes.
    if (std::exchange(m_Enabled, enabled) == enabled)
        return;
    if (!enabled)
        Take(Vector2(0));
    else if (m_Type == Type::Value)
        ReadControls();
}

Vector2 InputAction::ReadVector() const {
    Vector2 value = m_Value;
    for (const InputProcessor& process : m_Processors)
        value = process(value);
    return value;
}

void InputAction::ReadControls() {
    if (!m_Enabled)
        return;
    Vector2 strongest;
    for (const auto& [positive, negative] : m_Sources) {
        const Vector2 value = negative ? positive->Value - negative->Value : positive->Value;
        // On a tie the earlier binding wins. Both keys of an axis held give 1 - 1 = 0.
        if (Math::SqrLength(value) > Math::SqrLength(strongest))
            strongest = value;
    }
    Take(strongest);
}

void InputAction::Take(const Vector2& value) {
    if (value == m_Value)
        return;
    const bool wasAtRest = m_Value == Vector2(0), wasPressed = IsPressed();
    m_Value = value;
    const bool wentDown = !wasPressed && IsPressed();
    m_WentDown |= wentDown;
    m_WentUp |= wasPressed && !IsPressed();

    if (value == Vector2(0)) {
        Canceled.Raise();
        return;
    }
    if (wasAtRest)
        Started.Raise();
    // A button going 0.3, 0.6, 0.9 is performed once, at 0.6. `m_Enabled` is tested again because
    // a `Started` subscriber may have disabled the action.
    if (m_Enabled && (m_Type == Type::Value || wentDown))
        Performed.Raise();
}

} // namespace Drovik::Engine
