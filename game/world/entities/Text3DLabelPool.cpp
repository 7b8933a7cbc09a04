/*
 * Keeps the 3D text labels by id and drives them at two rates: a timer checks their distances, and
 * the camera phase places the active ones. `Initialize` sets up the parent object and both
 * callbacks, so it comes before `Create`.
 */
#include "game/world/entities/Text3DLabelPool.h"

#include "engine/scene/SceneLocal.h"
#include "game/presentation/hud/UI.h"
#include "game/services/Intervals.h"
#include "game/world/entities/Registry.h"

namespace Drovik::Entities::Text3DLabelPool {
namespace {

// Also the longest that a label which switched itself off waits, bar a frame, before it is tried
// again.
constexpr float DistanceInterval = 0.2f; ///< seconds

Engine::SceneLocal<Registry<Text3DLabel>> s_Labels;

void Update() {
    for (const auto& [id, label] : s_Labels->Items())
        label->UpdateDistance();
}

/// Once the camera has moved, or the labels would trail it by a frame.
void PlaceLabels() {
    for (const auto& [id, label] : s_Labels->Items()) {
        if (label->IsActive())
            label->Place();
    }
}

} // namespace

void Initialize() {
    s_Labels->Initialize("3DTextLabels", &UI::Transform());
    Intervals::Create(DistanceInterval, Update);
    Engine::Scene::Current().On(Engine::Phase::CameraRig).Subscribe(UI::Transform(), PlaceLabels);
}

void Create(const CreateText3DParams& params) {
    // Adding the component checks the distance at once, so a new label needn't wait for the timer.
    if (!Get(params.ID))
        s_Labels->Add(params.ID, s_Labels->CreateObject("3DTextLabel", params.ID).Add<Text3DLabel>(params));
}

Text3DLabel* Get(uint16_t id) {
    return s_Labels->Get(id);
}

void Remove(uint16_t id) {
    s_Labels->Remove(id);
}

} // namespace Drovik::Entities::Text3DLabelPool
