#pragma once

#include "engine/async/Waits.h"
#include "engine/base/Files.h"
#include "engine/math/Vector.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/SceneObject.h"

namespace Drovik {

/// Small helpers that all of the game shares. The maths and the hashes are safe on any thread.
namespace Utils {

/// The one HTTP client.
Engine::HttpClient& WebClient();

/// Waits on unscaled time.
inline auto Delay(float seconds) {
    return Engine::Delay(seconds, Engine::Clock::Unscaled);
}

/// SHA-1, in upper case.
std::string Hash(std::string_view input);
/// In lower case.
std::string CalculateMD5(const Path& file);
std::string GetDeviceIdentifier();
std::string GetDeviceIdentifierHash();

/// Red is the top byte.
inline Color RGBAToColor(uint32_t rgba) {
    return Color(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF) / 255.f;
}

/// Into [-180, 180).
inline float NormalizeAngle(float angle) {
    return angle - 360 * std::floor((angle + 180) / 360);
}

/// Not clamped.
constexpr float MapRange(float value, float aLow, float aHigh, float bLow, float bHigh) {
    return (value - aLow) / (aHigh - aLow) * (bHigh - bLow) + bLow;
}

/// Clamps `x` to ±`range` and returns what was cut off.
constexpr float ClampWithRemainder(float& x, float range) {
    const float unclamped = x;
    x = x > range ? range : x < -range ? -range : x;
    return x == unclamped ? 0 : unclamped - x;
}

constexpr float AngularVelocityToRPM(float angularVelocity) {
    return angularVelocity * 9.549296f;
}

constexpr float RPMToAngularVelocity(float rpm) {
    return rpm * 0.10471976f;
}

/// Moves an input axis by `gravity` a second, and twice as fast on the way back towards rest.
void SmoothAxis(float& currentValue, float newValue, float gravity);

inline float SignedAngleAroundAxis(const Vector3& first, const Vector3& second, const Vector3& axis) {
    return std::atan2(Math::Dot(axis, Math::Cross(first, second)), Math::Dot(first, second)) * Math::Rad2Deg;
}

inline float GetDistance2D(const Vector3& start, const Vector3& end) {
    return Math::Length(Vector2(end.x - start.x, end.z - start.z));
}

Vector3 NearestPointOnFiniteLine(const Vector3& start, const Vector3& end, const Vector3& point);

constexpr bool InLayerMask(int layer, Engine::LayerMask mask) {
    return (mask & Engine::MaskOf(layer)) != 0;
}

constexpr int ModelsQualityNameToIndex(std::string_view name) {
    return name == "Low" ? 0 : name == "Medium" ? 1 : -1;
}

/// The window's size as a fraction of the display's.
float GetScreenScale();

/// Of a zero-terminated text inside a fixed buffer.
constexpr size_t GetLength(std::string_view buffer) {
    return std::min(buffer.find('\0'), buffer.size());
}

/// The first active object of that name, depth first, beginning with `root`.
Engine::SceneObject* FindRecursive(Engine::SceneObject& root, std::string_view name);

} // namespace Utils

namespace TransformEx {

void SetLayerRecursive(Engine::SceneObject& root, int layer);

} // namespace TransformEx

namespace Vector3Ex {

inline bool IsInRange(const Vector3& a, const Vector3& b, float range) {
    return Math::SqrLength(a - b) < range * range;
}

inline Vector3 OnlyXZ(const Vector3& v) {
    return {v.x, 0, v.z};
}

inline bool IsZero(const Vector3& v) {
    return glm::dot(glm::dvec3(v), glm::dvec3(v)) < 1e-10;
}

/// `v` turned to lie along the surface, keeping its length and, seen along `up`, its heading.
inline Vector3 TangentTo(const Vector3& v, const Vector3& normal, const Vector3& up) {
    return Math::Normalize(Math::Cross(normal, Math::Normalize(Math::Cross(v, up)))) * Math::Length(v);
}

/// Each angle into -180..180.
Vector3 ToBiPolar(Vector3 angles);

} // namespace Vector3Ex
} // namespace Drovik
