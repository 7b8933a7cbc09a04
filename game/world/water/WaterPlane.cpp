#include "game/world/water/WaterPlane.h"

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LayerManager.h"
#include "game/world/stream/WorldStream.h"
#include "game/world/water/WaterObject.h"
#include "game/world/water/WaterShader.h"

namespace Drovik {
namespace {

/// Metres by which a surface is wider than its plane, so that no crack shows between two.
constexpr float Overlap = 0.1f;
constexpr std::array CornerNames{"RightTop", "LeftTop", "RightBottom", "LeftBottom"};

/// Only models name the shader, and without a use in the code it wouldn't be linked.
[[gnu::used]] const Engine::Shader* const s_SurfaceShader = &Tidewell::WaterShader;

} // namespace

WaterPlane::WaterPlane(int flags, const Corners& points) : Points(points), Flags(flags) {
    for (const Point& point : points)
        m_Position += point.Position / static_cast<float>(points.size());
    const Vector3 extents = glm::abs(m_Position - points[0].Position);
    Size = 2.f * Vector2(extents.x, extents.z);
    DrawDistance = Math::Infinity;
}

/// Corners that lie beyond the world, or waves higher than any sea has, come from a broken file.
bool WaterPlane::IsSound() const {
    constexpr float HighestWaves = 50; // metres of corner scale
    const auto isSound = [](const Point& point) {
        return WorldStream::IsValidPosition(point.Position) && std::abs(point.WavesHeight) <= HighestWaves;
    };
    return std::ranges::all_of(Points, isSound);
}

void WaterPlane::LoadModels() {
    if (!IsSound()) {
        Log::Warning("The water plane at ({}, {}, {}) is refused: its corners or waves are out of bounds", m_Position.x,
                     m_Position.y, m_Position.z);
        return;
    }
    if (Size.x >= 1 && Size.y >= 1)
        LoadPart(ModelsPartIndex,
                 fmt::format("Assets/Models/Water/WaterPlane_{}x{}.glb", FormatNumber(Size.x), FormatNumber(Size.y)));
}

void WaterPlane::OnPartObjectCreated(int, Engine::SceneObject& surface) {
    const Vector3 diagonal = glm::abs(Points[0].Position - Points[3].Position);
    surface.SetLayer(LayerManager::Water);
    surface.SetLocalScale({Overlap / diagonal.x + 1, 1, Overlap / diagonal.z + 1});

    const Engine::Ref<Engine::MeshRenderer> renderer = surface.Get<Engine::MeshRenderer>();
    const auto material = renderer->MaterialAt(0)->Copy();
    material->SetFloat("_PlaneWidth", diagonal.x);
    material->SetFloat("_PlaneHeight", diagonal.z);
    for (size_t i = 0; i < Points.size(); ++i) {
        material->SetVector(fmt::format("_PlanePoint{}", CornerNames[i]), {Points[i].Position - GetPosition(), 0});
        material->SetFloat(fmt::format("_WaveHeight{}", CornerNames[i]), Points[i].WavesHeight);
    }
    renderer->SetMaterial(0, material);

    if (auto* collider = surface.Get<Engine::Collider>())
        collider->SetTrigger(true);
    surface.Add<Tidewell::WaterObject>(std::static_pointer_cast<const WaterPlane>(shared_from_this()));
}

} // namespace Drovik
