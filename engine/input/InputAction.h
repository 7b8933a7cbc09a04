#pragma once

#include "engine/input/Input.h"

#include <functional>
#include <string>
#include <vector>

namespace Drovik::Engine {

/// One control, or two that make an axis of -1..1.
struct InputBinding {
    InputBinding(const char* path) : Path(path) {}
    InputBinding(const char* negative, const char* positive) : Path(positive), NegativePath(negative) {}

    std::string Path;
    std::string NegativePath;
};

using InputProcessor = std::function<Vector2(Vector2)>;

/// Something the player can do, bound to controls. Of several bindings the one pushed furthest counts.
class InputAction final : public Trackable {
public:
    enum class Type {
        Button, ///< performed when pressed, canceled when released
        Value,  ///< performed at every change, canceled at zero; picks up a control that is held when it is enabled
    };

    InputAction(std::string name, Type type, std::vector<InputBinding> bindings,
                std::vector<InputProcessor> processors = {});

    const std::string& Name() const { return m_Name; }
    const std::vector<InputBinding>& Bindings() const { return m_Bindings; }

    /// Disabling releases it.
    void SetEnabled(bool enabled);

    float ReadValue() const { return ReadVector().x; }
    Vector2 ReadVector() const;
    bool IsPressed() const { return Math::Length(m_Value) >= InputControl::PressPoint; }
    bool WasPressedThisFrame() const { return m_WentDown; }
    bool WasReleasedThisFrame() const { return m_WentUp; }

    Event<> Started;
    Event<> Performed;
    Event<> Canceled;

private:
    struct Source {
        const InputControl* Positive;
        const InputControl* Negative;
    };

    void ReadControls();
    void Take(const Vector2& value);

    std::string m_Name;
    Type m_Type;
    std::vector<InputBinding> m_Bindings;
    std::vector<InputProcessor> m_Processors;
    std::vector<Source> m_Sources;
    Vector2 m_Value; ///< before the processors
    bool m_Enabled = false;
    bool m_WentDown = false;
    bool m_WentUp = false;
};

} // namespace Drovik::Engine
