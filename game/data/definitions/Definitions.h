#pragma once

#include "game/data/VehicleType.h"
#include "game/data/definitions/BaseDefinition.h"

#include <optional>
#include <set>

// The kinds of definition. `Parse` fills one from its entry in a definitions file, and throws on a bad entry.
namespace Drovik {

class WalkStyle;

enum class ObjectFlags { None = 0, DisableBackfaceCulling = 0x200000 };

/// A map object.
class ObjectDefinition : public BaseDefinition {
public:
    static constexpr uint16_t DefaultCollisionDistance = 450;
    static constexpr int AnyHour = -1;

    virtual void Parse(const Json& entry);
    virtual void SetModelAssetPath();

    bool Has(ObjectFlags flag) const { return (static_cast<int>(Flags) & static_cast<int>(flag)) != 0; }

    uint16_t CollisionDistance = DefaultCollisionDistance; ///< metres
    uint16_t DrawDistance = 0;                             ///< metres
    ObjectFlags Flags = ObjectFlags::None;
    int StartTime = AnyHour; ///< the first hour in which it is shown
    int EndTime = AnyHour;   ///< and the last

private:
    void SetCollisionAssetPath();
};

/// A tuning part.
class VehicleModsDefinition final : public ObjectDefinition {
public:
    void Parse(const Json& entry) override;
    void SetModelAssetPath() override;

    std::string Catalog;
};

enum class VehicleFeatures { TruckSaddle };

namespace Definitions {

struct EngineSoundConfig {
    std::optional<std::string> Group;
    float Aggressive = 0; ///< scales the volume of the aggressive layer
    float Pitch = 1;
};

} // namespace Definitions

class VehicleDefinition final : public BaseDefinition {
public:
    void Parse(const Json& entry);
    void SetModelAssetPath();

    VehicleType Type = VehicleType::Automobile;
    std::string Handling;
    std::string AnimGroup;
    std::string Class;
    float FrontWheelSize = 0;
    float RearWheelSize = 0;
    Definitions::EngineSoundConfig EngineSound;
    std::set<VehicleFeatures> Features;
};

class PedDefinition final : public BaseDefinition {
public:
    void Parse(const Json& entry);
    void SetModelAssetPath();

    Drovik::WalkStyle* WalkStyle = nullptr;
};

class WeaponDefinition final : public BaseDefinition {
public:
    void Parse(const Json& entry);
    void SetModelAssetPath();

    uint16_t DrawDistance = 0; ///< metres
    uint8_t AmmoInClip = 0;    ///< 0: no limit of its own
};

} // namespace Drovik
