/*
 * Holds the shared helpers whose bodies need more than the header: the web client, hashes, device
 * identity, input smoothing, geometry and searches through the object tree. Most stand alone; the
 * identifier's hash builds on `GetDeviceIdentifier` and `Hash`.
 */
#include "game/services/Utils.h"

#include "engine/base/Digest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneLocal.h"
#include "game/core/Config.h"

namespace Drovik {

Engine::HttpClient& Utils::WebClient() {
    static Engine::SceneLocal<Engine::HttpClient> client;
    return *client;
}

std::string Utils::Hash(std::string_view input) {
    return Text::ToUpper(Digest::Of(Digest::Kind::Sha1, input));
}

std::string Utils::CalculateMD5(const Path& file) {
    return Digest::OfFile(Digest::Kind::Md5, file);
}

std::string Utils::GetDeviceIdentifier() {
    return Engine::Device::UniqueIdentifier(Config::Client().DataFolder);
}

std::string Utils::GetDeviceIdentifierHash() {
    return Hash(GetDeviceIdentifier() + Config::Client().DeviceSalt);
}

void Utils::SmoothAxis(float& currentValue, float newValue, float gravity) {
    // True if the sign flips or the value shrinks: 0.8 to 0.2 and 0.5 to -1 go at double speed,
    // 0.2 to 0.8 at single.
    const bool returning = currentValue * newValue < 0 || std::abs(newValue) < std::abs(currentValue);
    currentValue = Math::MoveTowards(currentValue, newValue, Engine::Time::DeltaTime() * gravity * (returning ? 2 : 1));
}

Vector3 Utils::NearestPointOnFiniteLine(const Vector3& start, const Vector3& end, const Vector3& point) {
    const Vector3 direction = Math::Normalize(end - start);
    // The clamp keeps the result between the ends: on a line from x = 0 to x = 10, a point at x =
    // 15 gives the end at 10.
    return start + direction * Math::Clamp(Math::Dot(point - start, direction), 0, Math::Distance(start, end));
}

float Utils::GetScreenScale() {
    const Vector2 screen = Engine::Screen::Size(), native = Engine::Screen::NativeSize();
    // 1280x720 on a 2560x1440 display gives 2000 / 4000 = 0.5.
    return (screen.x + screen.y) / (native.x + native.y);
}

Engine::SceneObject* Utils::FindRecursive(Engine::SceneObject& root, std::string_view name) {
    if (root.Name() == name)
        return &root;
    for (Engine::SceneObject* child : root.Children()) {
        // An inactive child is skipped with all that is below it; `root` itself isn't tested.
        if (Engine::SceneObject* found = child->IsActiveSelf() ? FindRecursive(*child, name) : nullptr)
            return found;
    }
    return nullptr;
}

void TransformEx::SetLayerRecursive(Engine::SceneObject& root, int layer) {
    root.ForEachInTree([layer](Engine::SceneObject& object) { object.SetLayer(layer); });
}

Vector3 Vector3Ex::ToBiPolar(Vector3 angles) {
    for (int axis = 0; axis < 3; ++axis) {
        const float angle = std::fmod(angles[axis], 360.f);
        // `fmod` keeps the sign, so either side needs its own turn: 270 gives -90, -190 gives 170,
        // and 180 gives -180.
        angles[axis] = angle >= 180 ? angle - 360 : angle <= -180 ? angle + 360 : angle;
    }
    return angles;
}

} // namespace Drovik
