#pragma once

#include "game/data/VehicleType.h"
#include "game/data/models/MaterialSlot.h"

#include <map>

namespace Drovik {

/// On a vehicle's model: its named parts, and its material slots by what they show.
class VehicleModelData final : public Engine::Component {
public:
    enum class VisualComponentType {
        None,
        FirstColor,
        SecondColor,
        BrakeLights,
        HeadLeftLights,
        HeadRightLights,
        FrontGlass,
        SideGlass,
        BackGlass,
        LicensePlate,
        LeftFlash,
        RightFlash
    };

    enum class TransformComponentType {
        None,
        Chassis,
        LeftFrontDoor,
        RightFrontDoor,
        LeftRearDoor,
        RightRearDoor,
        FrontSeat,
        BackSeat,
        Exhaust,
        ExhaustGood,
        Bonnet,
        Boot,
        LeftFrontWheel,
        RightFrontWheel,
        LeftBackWheel,
        RightBackWheel,
        LeftMiddleWheel,
        RightMiddleWheel,
        FrontWheel,
        RearWheel,
        Misc,
        Hookup,
        HeadLights,
        TailLights,
        SpoilerUpgrade,
        WingLeftUpgrade,
        WingRightUpgrade,
        RoofUpgrade,
        BonnetUpgrade,
        FrontBumper,
        FrontBumperGood,
        FrontBumperDamaged,
        RearBumper,
        RearBumperGood,
        RearBumperDamaged,
        ExtraHeadLights,
        ExtraTailLights
    };

    using VisualComponentMaterial = MaterialSlot;

    struct VisualComponentData {
        VisualComponentType Type = VisualComponentType::None;
        std::vector<VisualComponentMaterial> Materials;
    };

    struct TransformComponentData {
        TransformComponentType Type = TransformComponentType::None;
        Engine::Ref<Engine::SceneObject> Transform;
    };

    static constexpr uint8_t NoSeat = 255;
    /// Where a wheel tuning part is attached.
    static constexpr std::array WheelsComponentTypes{
        TransformComponentType::LeftFrontWheel,  TransformComponentType::RightFrontWheel,
        TransformComponentType::LeftMiddleWheel, TransformComponentType::RightMiddleWheel,
        TransformComponentType::LeftBackWheel,   TransformComponentType::RightBackWheel};

    /// 0..3, or -1 for what is no door.
    static int GetDoorIndex(TransformComponentType type);
    static uint8_t GetSeatIndex(VehicleType vehicleType, TransformComponentType componentType);
    /// Adds the material slots of the active renderers below `target` to `visuals`, by their materials' names.
    static void GetMaterials(const Engine::SceneObject& target, std::vector<VisualComponentData>& visuals);

    std::vector<VisualComponentData> Visuals;
    std::vector<TransformComponentData> Transforms;
    /// Filled from `Transforms` by the vehicle's set-up.
    std::map<TransformComponentType, Engine::Ref<Engine::SceneObject>> TransformsMap;
};

} // namespace Drovik
