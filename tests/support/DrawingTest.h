#pragma once

#include "engine/async/Time.h"
#include "engine/base/Numbers.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCounts.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "tests/support/WindowTest.h"

namespace Drovik::Engine {

inline const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, White{1}, Black{0, 0, 0, 1};

MATCHER_P(Shows, color, "") {
    return Math::Distance(Vector3(arg), Vector3(color)) < 0.04f;
}

/// A camera 20 m above the origin that looks down, north at the top, at a black scene in white ambient light.
class DrawingTest : public Testing::WindowTest {
protected:
    DrawingTest() {
        TheCamera.Object().SetPose({0, 20, 0}, Math::Euler(90, 0, 0));
        TheCamera.Background = Black;
        Environment::Current().Ambient = White;
    }

    /// One metre square, facing up.
    static MeshData Square() {
        return {.Vertices = {{{-0.5f, 0, 0.5f}, Math::Up, {0, 0}},
                             {{0.5f, 0, 0.5f}, Math::Up, {1, 0}},
                             {{0.5f, 0, -0.5f}, Math::Up, {1, 1}},
                             {{-0.5f, 0, -0.5f}, Math::Up, {0, 1}}},
                .Indices = {0, 1, 2, 0, 2, 3}};
    }

    static std::shared_ptr<Material> Paint(const Color& color, SurfaceKind surface = SurfaceKind::Opaque) {
        auto material = std::make_shared<Material>();
        material->SetMainColor(color);
        material->SetSurface(surface);
        return material;
    }

    /// Two rows of two cells, a pixel each: red, green, then blue, white.
    static std::shared_ptr<Texture> FourCellSheet() {
        Image image({2, 2}, {255, 0, 0, 255});
        image.At(1, 0) = {0, 255, 0, 255};
        image.At(0, 1) = {0, 0, 255, 255};
        image.At(1, 1) = {255, 255, 255, 255};
        return std::make_shared<Texture>(image, Sampling{.Smooth = false});
    }

    MeshRenderer& AddSquare(const Vector3& position, float side, std::shared_ptr<Material> material) {
        SceneObject& object = SceneObject::Create("Square");
        object.SetPosition(position);
        object.SetLocalScale({side, 1, side});
        return object.Add<MeshRenderer>(m_Square, MaterialList{std::move(material)});
    }

    /// The batches that each frame drew while `draw` ran.
    template <class Draw>
    static uint64_t BatchesAFrame(Draw draw) {
        const uint64_t batches = DrawCounts::Total().Batches, frames = Time::FrameCount();
        draw();
        return (DrawCounts::Total().Batches - batches) / std::max<uint64_t>(Time::FrameCount() - frames, 1);
    }

    /// Draws a frame for `At` and `Pixel` to read.
    void Draw() { m_Picture = Capture(); }
    Color Pixel(int x, int y) const { return Color(m_Picture.At(x, y)) / 255.f; }
    Color At(const Vector3& world) const {
        const Vector3 point = TheCamera.WorldToScreenPoint(world);
        return Pixel(FloorTo(point.x), m_Picture.Size.y - 1 - FloorTo(point.y));
    }

    Camera& TheCamera = SceneObject::Create("Camera").Add<Camera>();

private:
    std::shared_ptr<Mesh> m_Square = std::make_shared<Mesh>(Square());
    Screenshot m_Picture;
};

} // namespace Drovik::Engine
