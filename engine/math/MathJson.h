#pragma once

#include "engine/base/Json.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"

/// Vectors and colours are arrays of numbers, so that `Read<Vector3>(object, "center")` works.
template <int N>
struct nlohmann::adl_serializer<glm::vec<N, float>> {
    static void from_json(const Drovik::Json& json, glm::vec<N, float>& vector) {
        if (!json.is_array() || json.size() != N)
            throw Drovik::Error("Expected an array of {} numbers", N);
        for (int i = 0; i < N; ++i)
            vector[i] = Drovik::As<float>(json[i]);
    }

    static void to_json(Drovik::Json& json, const glm::vec<N, float>& vector) {
        json = Drovik::Json::array();
        for (int i = 0; i < N; ++i)
            json.push_back(vector[i]);
    }
};

namespace Drovik {

/// A curve is an array of keys: all [time, value], joined by lines, or all [time, value, in slope, out slope].
inline void from_json(const Json& json, Curve& curve) {
    const auto& rows = json.get_ref<const Json::array_t&>();
    const bool linear = !rows.empty() && rows.front().size() == 2;
    std::vector<Curve::Key> keys;
    for (const Json& row : rows) {
        const Vector4 key = linear ? Vector4(As<Vector2>(row), 0, 0) : As<Vector4>(row);
        keys.push_back({key[0], key[1], key[2], key[3]});
    }
    curve = linear ? Curve::Linear(std::move(keys)) : Curve(std::move(keys));
}

/// A gradient is an array of [time, colour] keys.
inline void from_json(const Json& json, Gradient& gradient) {
    std::vector<Gradient::Key> keys;
    for (const Json& row : json.get_ref<const Json::array_t&>())
        keys.push_back({As<float>(row.at(0)), As<Color>(row.at(1))});
    gradient = Gradient(std::move(keys));
}

} // namespace Drovik
