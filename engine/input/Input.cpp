/*
 * Keeps the scene's controls and turns written values into press flags and change events. Writes
 * end in `Devices::Set`, which ignores repeats; at `Phase::Present`, `EndFrame` zeroes accumulated
 * motion and clears the flags.
 */
#include "engine/input/Input.h"

#include "engine/base/Text.h"
#include "engine/scene/SceneLocal.h"

#include <map>

namespace Drovik::Engine::Input {
namespace {

struct Devices : Trackable {
    Devices() { Scene::Current().On(Phase::Present).Subscribe(*this, &Devices::EndFrame); }

    void EndFrame() {
        // Zeroing comes first, since it can release a control and so add to `Switched`, which the
        // next loop clears. The exchange lets subscribers accumulate anew without disturbing the
        // loop.
        for (const std::string& path : std::exchange(Accumulated, {}))
            Write(path, Vector2(0));
        for (InputControl* control : std::exchange(Switched, {}))
            control->WentDown = control->WentUp = false;
    }

    void Set(InputControl& control, const Vector2& value) {
        if (control.Value == value || !Math::IsFinite(value))
            return;
        const bool wasPressed = control.IsPressed();
        control.Value = value;
        if (control.IsPressed() != wasPressed) {
            (wasPressed ? control.WentUp : control.WentDown) = true;
            Switched.push_back(&control);
        }
        // Raised last, so that subscribers see the new value and flags.
        control.OnChanged.Raise();
    }

    // A map never moves its elements, so pointers and references to controls outlast later
    // insertions.
    std::map<std::string, InputControl> Controls; ///< by lower-case path
    std::vector<InputControl*> Switched;
    std::vector<std::string> Accumulated;
};

SceneLocal<Devices> s_Devices;

} // namespace

InputControl& Control(std::string_view path) {
    return s_Devices->Controls[Text::ToLower(path)];
}

void Write(std::string_view path, float value) {
    s_Devices->Set(Control(path), {value, 0});
}

void Write(std::string_view path, const Vector2& value) {
    s_Devices->Set(Control(path), value);
    // (-0.75, 0.25) writes left 0.75, right 0, down 0 and up 0.25.
    const Vector2 positive = glm::max(value, 0.f), negative = glm::max(-value, 0.f);
    const std::pair<const char*, float> parts[]{{"x", value.x},        {"y", value.y},       {"left", negative.x},
                                                {"right", positive.x}, {"down", negative.y}, {"up", positive.y}};
    for (const auto& [name, part] : parts)
        Write(fmt::format("{}/{}", path, name), part);
}

void Accumulate(std::string_view path, const Vector2& delta) {
    if (std::ranges::count(s_Devices->Accumulated, path) == 0)
        s_Devices->Accumulated.emplace_back(path);
    Write(path, Control(path).Value + delta);
}

void Release(std::string_view device) {
    const std::string prefix = Text::ToLower(device);
    // A stick's parts share its prefix, so they are zeroed as controls of their own.
    for (auto& [path, control] : s_Devices->Controls) {
        if (path.starts_with(prefix))
            s_Devices->Set(control, Vector2(0));
    }
}

} // namespace Drovik::Engine::Input
