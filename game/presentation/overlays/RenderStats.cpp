/*
 * Turns running draw totals into figures for each update and shows them by label name. When
 * `Print` is set, the update also logs how many materials the map's objects in the main camera's
 * view use, ranked by object name.
 */
#include "game/presentation/overlays/RenderStats.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "game/core/Game.h"

#include <map>

namespace Drovik {
namespace {

// Returns at the first active renderer whose bounds touch the view, so an object with several
// visible renderers is counted by one of them.
Engine::MeshRenderer* FirstVisibleRenderer(const Engine::SceneObject& object, const Engine::Frustum& view) {
    for (Engine::MeshRenderer* renderer : object.GetAllInChildren<Engine::MeshRenderer>()) {
        if (renderer->IsActive() && view.Touches(renderer->WorldBounds()))
            return renderer;
    }
    return nullptr;
}

void PrintReport() {
    const Engine::Frustum view = Engine::Ref<Engine::Camera>(Engine::Camera::Main())->ViewFrustum();
    std::map<std::string, size_t> materialsByName;
    size_t materials = 0, objects = 0;
    for (const Engine::SceneObject* object : Game::MapTransform().Children()) {
        if (const Engine::MeshRenderer* renderer = FirstVisibleRenderer(*object, view)) {
            // Objects that share a name are added up: three with 2 materials each give one entry
            // of 6.
            materialsByName[object->Name()] += renderer->Materials().size();
            materials += renderer->Materials().size();
            ++objects;
        }
    }
    // A multimap keeps names with equal counts, largest count first. Its views point into the keys
    // of `materialsByName`, which must stay unchanged while the ranking is in use.
    std::multimap<size_t, std::string_view, std::greater<>> ranking;
    for (const auto& [name, count] : materialsByName)
        ranking.emplace(count, name);
    for (const auto& [count, name] : ranking)
        Log::Info("{}: {}", name, count);
    Log::Info("{}, {}", materials, objects);
}

} // namespace

void RenderStats::Update() {
    constexpr uint64_t Mebibyte = 1 << 20;
    const Engine::DrawCounts now = Engine::DrawCounts::Total(), before = std::exchange(m_Before, now);
    Show("SetPass", std::to_string(now.Passes - before.Passes));
    Show("Batches", std::to_string(now.Batches - before.Batches));
    Show("Triangles", std::to_string(now.Triangles - before.Triangles));
    Show("Verticles", std::to_string(now.Vertices - before.Vertices));
    Show("RAM",
         fmt::format("{} / {}", Engine::Device::UsedMemory() / Mebibyte, Engine::Device::MemorySize() / Mebibyte));
    // Cleared before the report runs, so one request gives one report.
    if (std::exchange(Print, false))
        PrintReport();
}

void RenderStats::Show(std::string_view name, std::string_view value) const {
    // The name is both the key for finding the label and the caption in its text; a missing
    // element, or one of another type, is skipped.
    if (auto* label = dynamic_cast<Engine::Ui::Label*>(m_Panel->Find(name)))
        label->Text = fmt::format("{}: {}", name, value);
}

} // namespace Drovik
