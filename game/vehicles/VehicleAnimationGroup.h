#pragma once

#include "game/data/animations/AnimationGroup.h"

namespace Drovik::Vehicles {

enum class Animation {
    AlignLeft,
    AlignRight,
    OpenLeft,
    OpenRight,
    GetInLeft,
    GetInRight,
    SitCloseLeft,
    SitCloseRight,
    GetOutLeft,
    GetOutRight,
    CloseLeft,
    CloseRight,
    SitDriver,
    SitPassenger,
    DriveRight,
    DriveLeft,
    DoorLockedLeft,
    DoorLockedRight
};

/// The clips with which a person gets into one kind of vehicle, sits in it and gets out.
class VehicleAnimationGroup final : public AnimationGroup {
public:
    /// The cars' group, which also stands in for one that doesn't exist.
    static constexpr std::string_view DefaultName = "null";

    /// A loading step: the groups are kept for the rest of the run.
    static Engine::Task<> LoadAll();
    /// Null for an unknown name.
    static const VehicleAnimationGroup* Find(std::string_view name);

    const std::string& Name() const { return m_Name; }
    /// A passenger without a clip of his own sits like the driver. Throws for any other that the group lacks.
    Engine::SharedClip GetAnimation(Animation animation) const;

private:
    std::string m_Name;
};

} // namespace Drovik::Vehicles
