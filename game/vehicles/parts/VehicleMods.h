#pragma once

#include "engine/assets/Asset.h"
#include "engine/async/Task.h"
#include "game/data/models/VehicleModelData.h"

#include <map>

namespace Drovik::Engine {
class Model;
}

namespace Drovik::Vehicles {

class BaseVehicle;

/// The tuning parts that the server puts on a vehicle, by their model ids: at most one a slot, each placed on the
/// vehicle model's upgrade transforms, hiding the stock parts it replaces, and with its materials claimed like the
/// body's. Main thread only; it belongs to its vehicle, and its loads end with it.
class VehicleMods final : public Engine::TaskOwner {
public:
    enum class Slot {
        Spoiler,
        Hood,
        Roof,
        LeftSideSkirt,
        RightSideSkirt,
        Exhaust,
        Wheels,
        FrontBumper,
        RearBumper,
        None
    };

    explicit VehicleMods(BaseVehicle& vehicle) : m_Vehicle(vehicle) {}
    ~VehicleMods();
    VehicleMods(const VehicleMods&) = delete;
    VehicleMods& operator=(const VehicleMods&) = delete;

    /// By the prefix of a part's definition name.
    static Slot GetComponentSlot(std::string_view name);
    /// The transform type that a slot's part hangs from; wheels are placed on each wheel instead.
    static VehicleModelData::TransformComponentType GetParentTypeFromSlot(Slot slot);

    /// Loads the part and then puts it in its slot, in place of what was there. Of requests for one slot that overlap
    /// the latest wins. An unknown id, or one asked for already, is logged and ignored; a part that fails to load
    /// leaves the vehicle as it was.
    void AddComponent(int model);
    /// Takes the part off, or stops its load. Nothing happens for one that wasn't asked for.
    void RemoveComponent(int model);
    /// Drops every part and its load without touching the vehicle's objects, which are about to go with it.
    void Release();

    /// Whether it was asked for and not removed, loaded or not.
    bool IsRequested(int model) const { return m_ModelToComponent.contains(model); }
    /// The model id of the part shown in the slot, if any.
    std::optional<int> InSlot(Slot slot) const;

private:
    struct ComponentObject {
        Engine::Ref<Engine::SceneObject> Instance;
        std::vector<VehicleModelData::VisualComponentData> Visuals;
    };

    struct Component {
        int Model = 0;
        Drovik::Vehicles::VehicleMods::Slot Slot = Slot::None;
        Engine::Asset<Engine::Model> Handle;
        Engine::Task<> Loading;
        std::vector<Engine::Ref<Engine::SceneObject>> DefaultComponents; ///< the stock parts that it hides
        std::vector<ComponentObject> Objects;
    };

    Engine::Task<> Install(int model);
    void CreateObjects(Component& component);
    void CreateCopy(Component& component, VehicleModelData::TransformComponentType parentType);
    void DestroyObjects(Component& component);

    BaseVehicle& m_Vehicle;
    std::map<int, Component> m_ModelToComponent;
    std::map<Slot, int> m_SlotToComponent; ///< model ids
};

} // namespace Drovik::Vehicles
