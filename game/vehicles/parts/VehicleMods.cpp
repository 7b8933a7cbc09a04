/*
 * Fits tuning parts to a vehicle, one for each slot, in place of the stock ones. AddComponent
 * records a request and starts to load its model; Install puts it into the slot once loaded, and
 * CreateObjects hangs the copies on the vehicle and hides the stock parts. RemoveComponent undoes
 * all of this. m_ModelToComponent holds requests that are loading as well as installed parts,
 * m_SlotToComponent only the installed ones, and the code tells them apart by that difference.
 */
#include "game/vehicles/parts/VehicleMods.h"

#include "engine/base/Log.h"
#include "engine/model/Model.h"
#include "engine/render/Mesh.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/vehicles/BaseVehicle.h"

namespace Drovik::Vehicles {
namespace {

using Engine::SceneObject;
using Transform = VehicleModelData::TransformComponentType;
using Slot = VehicleMods::Slot;

// The first match wins, so "wg_r" must stand before "wg_"; the other way round a right skirt would
// be taken for a left one.
constexpr std::pair<std::string_view, Slot> SlotPrefixes[]{
    {"fbmp_", Slot::FrontBumper}, {"rbmp_", Slot::RearBumper},    {"exh_", Slot::Exhaust},
    {"wheel_", Slot::Wheels},     {"bnt_", Slot::Hood},           {"rf_", Slot::Roof},
    {"spl_", Slot::Spoiler},      {"wg_r", Slot::RightSideSkirt}, {"wg_", Slot::LeftSideSkirt},
};

/// Where a part of a slot hung from the chassis goes, and the stock part that it replaces.
constexpr std::pair<Slot, Transform> StandIns[]{
    {Slot::Exhaust, Transform::ExhaustGood},
    {Slot::FrontBumper, Transform::FrontBumper},
    {Slot::RearBumper, Transform::RearBumper},
};

// Empty for a slot whose part stands at the transform it hangs from.
std::optional<Transform> StandInOf(Slot slot) {
    const auto found = std::ranges::find(StandIns, slot, &std::pair<Slot, Transform>::first);
    return found == std::end(StandIns) ? std::nullopt : std::optional(found->second);
}

SceneObject* Find(const VehicleModelData& data, Transform type) {
    const auto found = data.TransformsMap.find(type);
    return found == data.TransformsMap.end() ? nullptr : found->second.Get();
}

/// Stands every transform below the root where its parent is.
void Flatten(SceneObject& root) {
    // Offsets inside the part's model are dropped this way, so all of it stands where the root is
    // put.
    root.ForEachInTree([&](SceneObject& object) {
        if (&object != &root)
            object.SetLocalPose({}, {});
    });
}

/// Scales a wheel part to the stock wheel's width and height.
void FitWheel(SceneObject& copy, const SceneObject& wheel) {
    const auto* stock = wheel.GetInChildren<Engine::MeshRenderer>();
    const auto* own = copy.GetInChildren<Engine::MeshRenderer>(SceneObject::Among::All);
    if (!stock || !own || !stock->SharedMesh() || !own->SharedMesh())
        return;
    const Bounds s = stock->SharedMesh()->LocalBounds(), n = own->SharedMesh()->LocalBounds();
    // The height ratio serves for y and z alike, which keeps the wheel round. A stock wheel 0.2
    // wide and 0.6 high and a part of 0.25 by 0.5 give (0.8, 1.2, 1.2).
    const Vector3 scale(s.Size().x / n.Size().x, s.Extents().y / n.Extents().y, s.Extents().y / n.Extents().y);
    // A flat mesh has a size of 0 and would give an infinite, NaN or zero scale; the part then
    // keeps its own.
    if (Math::IsFinite(scale) && glm::all(glm::greaterThan(scale, Vector3(0))))
        copy.SetLocalScale(scale);
}

} // namespace

// A loading task uses the maps of this object, so it has to end while they still exist.
VehicleMods::~VehicleMods() {
    EndTasks();
}

Slot VehicleMods::GetComponentSlot(std::string_view name) {
    for (const auto& [prefix, slot] : SlotPrefixes) {
        if (name.starts_with(prefix))
            return slot;
    }
    return Slot::None;
}

Transform VehicleMods::GetParentTypeFromSlot(Slot slot) {
    // Read by the slot's number, so the order must follow the enum. Slots past the end of the
    // table hang from the chassis.
    constexpr Transform Upgrades[]{Transform::SpoilerUpgrade, Transform::BonnetUpgrade, Transform::RoofUpgrade,
                                   Transform::WingLeftUpgrade, Transform::WingRightUpgrade};
    const auto index = static_cast<size_t>(slot);
    return index < std::size(Upgrades) ? Upgrades[index] : Transform::Chassis;
}

std::optional<int> VehicleMods::InSlot(Slot slot) const {
    const auto found = m_SlotToComponent.find(slot);
    return found == m_SlotToComponent.end() ? std::nullopt : std::optional(found->second);
}

void VehicleMods::AddComponent(int model) {
    // A repeated request changes nothing, whether the part is loading or installed.
    if (m_ModelToComponent.contains(model))
        return;
    const auto* definition = DefinitionDatabase::Get<VehicleModsDefinition>(model);
    if (!definition) {
        Log::Warning("Not found vehicle component: {}", model);
        return;
    }
    const Slot slot = GetComponentSlot(definition->Name);
    // An earlier request for the slot that is still loading has lost already.
    std::vector<int> superseded;
    // The installed part is left out and stays on until the new one has loaded. With 1 installed
    // and 2 loading, a request for 3 removes 2 here, and 1 only in Install. The numbers are
    // collected first because RemoveComponent erases from this map.
    for (const auto& [other, component] : m_ModelToComponent) {
        if (component.Slot == slot && InSlot(slot) != other)
            superseded.push_back(other);
    }
    for (const int other : superseded)
        RemoveComponent(other);

    Component& component = m_ModelToComponent[model];
    component.Model = model;
    component.Slot = slot;
    component.Handle = Engine::Asset<Engine::Model>::Load(definition->ModelAssetPath);
    // A part that is loaded already is installed, or dropped, before this returns.
    Engine::Task<> loading = Install(model);
    // Looked up again, because Install may have erased the entry that `component` refers to.
    if (const auto found = m_ModelToComponent.find(model); found != m_ModelToComponent.end())
        found->second.Loading = std::move(loading);
}

Engine::Task<> VehicleMods::Install(int model) {
    const Engine::Asset<Engine::Model> asset = co_await m_ModelToComponent.at(model).Handle;
    // A removal while it loaded has ended this task, so the entry is this request's.
    Component& component = m_ModelToComponent.at(model);
    // A failed load leaves the slot as it was, with the earlier part still on. `component` is gone
    // after the removal, so nothing may follow it.
    if (!asset) {
        RemoveComponent(model);
        co_return;
    }
    const std::optional<int> displaced = InSlot(component.Slot);
    // The slot changes hands first: RemoveComponent clears it only while it still names the
    // removed model. The removal must also come before CreateObjects, because it shows the stock
    // parts that the new part then hides.
    m_SlotToComponent[component.Slot] = model;
    if (displaced)
        RemoveComponent(*displaced);
    CreateObjects(component);
}

void VehicleMods::CreateObjects(Component& component) {
    if (component.Slot == Slot::Wheels) {
        for (const Transform wheel : VehicleModelData::WheelsComponentTypes)
            CreateCopy(component, wheel);
    } else {
        CreateCopy(component, GetParentTypeFromSlot(component.Slot));
    }
    // Comes after the last copy, when FitWheel has already measured the stock wheels.
    for (const auto& part : component.DefaultComponents) {
        if (part)
            part->SetActive(false);
    }
}

void VehicleMods::CreateCopy(Component& component, Transform parentType) {
    const VehicleModelData& data = m_Vehicle.ModelData();
    SceneObject* parent = Find(data, parentType);
    if (!parent)
        return;
    SceneObject* place = parent;
    if (const auto standIn = StandInOf(component.Slot)) {
        // A model without the stock part has nowhere for this one.
        place = Find(data, *standIn);
        if (!place)
            return;
        component.DefaultComponents.emplace_back(*place);
    } else if (component.Slot == Slot::Wheels) {
        // Gathered before the copy joins the same parent, or it would be hidden along with the
        // stock wheel.
        for (SceneObject* child : parent->Children())
            component.DefaultComponents.emplace_back(*child);
    }

    SceneObject& copy = component.Handle->Instantiate();
    if (component.Slot == Slot::Wheels)
        FitWheel(copy, *parent);
    copy.SetParent(parent, SceneObject::Keep::LocalPose);
    ComponentObject& object = component.Objects.emplace_back(copy);
    // The materials are kept with the copy, so that DestroyObjects can take the same ones off the
    // vehicle again.
    VehicleModelData::GetMaterials(copy, object.Visuals);
    m_Vehicle.SetupMaterials(object.Visuals);
    // Set after the parent, since SetParent keeps the local pose and would carry an earlier world
    // position elsewhere.
    copy.SetPosition(place->Position());
    Flatten(copy);
}

void VehicleMods::RemoveComponent(int model) {
    const auto found = m_ModelToComponent.find(model);
    if (found == m_ModelToComponent.end())
        return;
    Component& component = found->second;
    // Cancelled first, so that Install can't resume for an entry that is erased below.
    component.Loading.Cancel();
    DestroyObjects(component);
    // A part that was displaced or never finished loading doesn't own the slot and must leave its
    // owner alone.
    if (InSlot(component.Slot) == model)
        m_SlotToComponent.erase(component.Slot);
    m_ModelToComponent.erase(found);
}

void VehicleMods::DestroyObjects(Component& component) {
    for (const ComponentObject& object : component.Objects) {
        if (!object.Instance)
            continue;
        m_Vehicle.RemoveMaterials(object.Visuals);
        // Detached first, so that the vehicle's tree is rid of it whenever the destruction takes
        // place.
        object.Instance->SetParent(nullptr);
        object.Instance->Destroy();
    }
    // A request that never got as far as CreateObjects has both lists empty, and nothing happens
    // here.
    for (const auto& part : component.DefaultComponents) {
        if (part)
            part->SetActive(true);
    }
}

void VehicleMods::Release() {
    // Tasks end before the maps are cleared, because Install finds its entry with `at`, which
    // throws when it is missing.
    EndTasks();
    m_SlotToComponent.clear();
    m_ModelToComponent.clear();
}

} // namespace Drovik::Vehicles
