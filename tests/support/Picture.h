#pragma once

#include "engine/base/Numbers.h"
#include "engine/platform/Window.h"

#include <functional>
#include <optional>

namespace Drovik::Testing {

/// Pixels from `Min` to `Max`, both included, counted from the bottom left as screen points are.
struct ScreenBox {
    glm::ivec2 Min, Max;

    /// The pixels between two screen points.
    static ScreenBox Spanning(const Vector3& a, const Vector3& b) {
        const auto pixel = [](const Vector3& point) { return glm::ivec2(FloorTo(point.x), FloorTo(point.y)); };
        return {glm::min(pixel(a), pixel(b)), glm::max(pixel(a), pixel(b))};
    }

    int Area() const { return (Max.x - Min.x + 1) * (Max.y - Min.y + 1); }
};

/// What the window showed, in colours from 0 to 1.
class Picture {
public:
    explicit Picture(Engine::Screenshot shot) : m_Shot(std::move(shot)) {}

    glm::ivec2 Size() const { return m_Shot.Size; }
    ScreenBox Whole() const { return {{0, 0}, m_Shot.Size - 1}; }
    /// From the bottom left.
    Color At(glm::ivec2 pixel) const { return Color(m_Shot.At(pixel.x, m_Shot.Size.y - 1 - pixel.y)) / 255.f; }

    /// How many pixels of the box, within the picture, are of a colour that `tint` names.
    int Count(const ScreenBox& box, const std::function<bool(const Color&)>& tint) const {
        return CountWhere(box, [&](glm::ivec2 pixel) { return tint(At(pixel)); });
    }

    /// The mean place of those pixels; null if there are none.
    std::optional<Vector2> Middle(const ScreenBox& box, const std::function<bool(const Color&)>& tint) const {
        Vector2 sum(0);
        const int count = CountWhere(box, [&](glm::ivec2 pixel) {
            const bool isOf = tint(At(pixel));
            if (isOf)
                sum += Vector2(pixel);
            return isOf;
        });
        return count > 0 ? std::optional(sum / static_cast<float>(count)) : std::nullopt;
    }

    /// The mean colour of the pixels of a box, which lies within the picture.
    Color Mean(const ScreenBox& box) const {
        Color sum(0);
        for (int y = box.Min.y; y <= box.Max.y; ++y) {
            for (int x = box.Min.x; x <= box.Max.x; ++x)
                sum += At({x, y});
        }
        return sum / static_cast<float>(box.Area());
    }

    /// Pixels of the box that are clearly unlike those of `other`.
    int Changed(const Picture& other, const ScreenBox& box) const {
        constexpr float Difference = 0.1f;
        return CountWhere(box, [&](glm::ivec2 pixel) {
            return Math::Distance(Vector3(At(pixel)), Vector3(other.At(pixel))) > Difference;
        });
    }

private:
    int CountWhere(const ScreenBox& box, const std::function<bool(glm::ivec2)>& test) const {
        const glm::ivec2 from = glm::max(box.Min, glm::ivec2(0)), to = glm::min(box.Max, m_Shot.Size - 1);
        int count = 0;
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x)
                count += test({x, y});
        }
        return count;
    }

    Engine::Screenshot m_Shot;
};

} // namespace Drovik::Testing
