// The lights of a `MapObjectPlace`: on at night, while the camera sees them.

#include "engine/scene/SceneLocal.h"
#include "game/core/Systems.h"
#include "game/world/objects/MapObjectPlace.h"

namespace Drovik {
namespace {

struct Night {
    bool IsNow = false;
    Engine::Event<bool> OnChanged;
};

// `IsNow` gives the state to a model that is set up between two switches; `OnChanged` carries the
// switches themselves.
Engine::SceneLocal<Night> s_Night;

void ForEachMaterial(const LightModelData& data, auto visit) {
    for (const MaterialSlot& slot : data.Materials) {
        if (slot.Renderer)
            visit(*slot.Renderer->MaterialAt(slot.Index));
    }
}

} // namespace

void MapObjectPlace::SetNight(bool isNight) {
    // Raises on a real change alone: a second `SetNight(true)` finds true already stored and does
    // nothing.
    if (std::exchange(s_Night->IsNow, isNight) != isNight)
        s_Night->OnChanged.Raise(isNight);
}

void MapObjectPlace::SetupLights(Engine::SceneObject& models) {
    constexpr float Glow = 3, CullingRadius = 25;

    m_LightData = models.Get<LightModelData>();
    if (!m_LightData)
        return;

    for (const Engine::Ref<Engine::Light>& light : m_LightData->Lights)
        m_Lights.emplace_back(*light);
    // The subscription below reports nothing until the next switch, so the current state has to be
    // applied here.
    SetLightsEnabled(s_Night->IsNow);
    s_Night->OnChanged.Subscribe(*m_LightData, [this](bool isNight) { SetLightsEnabled(isNight); });
    // A model without lights gets no culling entry, but its materials still follow the night
    // through the subscription.
    if (m_Lights.empty())
        return;

    // One colour serves all the materials: the first light's tint, three times as strong. It shows
    // while `SetLightsEnabled` has the emission keyword on.
    const Color emission = m_LightData->Lights.front()->Tint * Glow;
    ForEachMaterial(*m_LightData, [&](Engine::Material& material) { material.SetVector("_EmissionColor", emission); });
    Systems::LightsCulling().AddObject(*this, models.Position(), CullingRadius,
                                       [this](bool culled) { OnLightsCulled(culled); });
}

void MapObjectPlace::RemoveLights() {
    if (m_LightData)
        s_Night->OnChanged.Unsubscribe(*std::exchange(m_LightData, nullptr));
    // Mirrors `SetupLights`, which made a culling entry only if there were lights. The list is
    // emptied in the same step, so a second call removes nothing.
    if (!std::exchange(m_Lights, {}).empty())
        Systems::LightsCulling().RemoveObject(*this);
}

void MapObjectPlace::MoveLights() {
    if (m_LightData && !m_Lights.empty())
        Systems::LightsCulling().SetPosition(*this, m_LightData->Object().Position());
}

// Reads `m_LightData` without a test, so it may be called only while a model with light data is
// set up.
void MapObjectPlace::SetLightsEnabled(bool enabled) {
    for (LightShell& light : m_Lights)
        light.SetActive(enabled);
    ForEachMaterial(*m_LightData, [&](Engine::Material& material) { material.SetKeyword("_EMISSION", enabled); });
}

// Culling and night reach the light shells through separate calls, so neither caller needs to know
// the other's state.
void MapObjectPlace::OnLightsCulled(bool culled) {
    if (!m_LightData)
        return;
    for (LightShell& light : m_Lights)
        light.SetCulled(culled);
}

} // namespace Drovik
