/*
 * Builds the table of animation groups by name and answers look-ups in it. `LoadAll` first
 * registers clip paths under their `Animation` numbers, one group for cars and one for each ridden
 * kind, and then loads all groups together. `Find` and `GetAnimation` serve the finished table, so
 * they depend on that step having completed.
 */
#include "game/vehicles/VehicleAnimationGroup.h"

#include "engine/scene/SceneLocal.h"

namespace Drovik::Vehicles {
namespace {

using enum Animation;

/// In the order of `Animation`, all in the folder "ped".
constexpr std::array CarClips{
    "CAR_align_LHS", "CAR_align_RHS",      "CAR_open_LHS",      "CAR_open_RHS",   "CAR_getin_LHS",
    "CAR_getin_RHS", "CAR_closedoor_LHS",  "CAR_closedoor_RHS", "CAR_getout_LHS", "CAR_getout_RHS",
    "CAR_close_LHS", "CAR_close_RHS",      "CAR_sit",           "CAR_sitp",       "Drive_R",
    "Drive_L",       "CAR_doorlocked_LHS", "CAR_doorlocked_RHS"};

// Names the columns of `RiderClips`, so the two orders must change together. Column 4 is
// `SitDriver`, which makes "bikes/BIKEs_ride" the driver's clip of that group. A null entry means
// that the group has no such clip.
constexpr std::array RiderAnimations{GetInLeft, GetInRight,   GetOutLeft, GetOutRight,
                                     SitDriver, SitPassenger, DriveRight, DriveLeft};

/// A group's name is its folder too.
constexpr std::pair<const char*, std::array<const char*, RiderAnimations.size()>> RiderClips[]{
    {"bikes",
     {"BIKEs_jumponR", "BIKEs_jumponL", "BIKEs_getoffRHS", "BIKEs_getoffLHS", "BIKEs_ride", "BIKEs_passanger",
      "BIKEs_right", "BIKEs_left"}},
    {"bikeh",
     {"bikeh_jumponL", "bikeh_jumponR", "bikeh_getoffRHS", "bikeh_getoffLHS", "bikeh_ride", "bikeh_passenger",
      "bikeh_right", "bikeh_left"}},
    {"bikev",
     {"bikev_jumponr", "bikev_jumponl", "bikev_getoffRHS", "bikev_getoffLHS", "bikev_ride", "bikev_passenger",
      "bikev_right", "bikev_left"}},
    {"bmx",
     {"BMX_jumponL", "BMX_jumponR", "BMX_getoffRHS", "BMX_getoffLHS", "BMX_pedal", nullptr, "BMX_Right", "BMX_Left"}},
    {"mtb",
     {"mtb_jumponL", "mtb_jumponR", "mtb_getoffLHS", "mtb_getoffRHS", "mtb_pedal", nullptr, "mtb_right", "mtb_Left"}},
    {"quad",
     {"QUAD_geton_LHS", "QUAD_geton_RHS", "QUAD_getoff_LHS", "QUAD_getoff_RHS", "QUAD_ride", "QUAD_passenger",
      "QUAD_Right", "QUAD_Left"}},
};

Engine::SceneLocal<std::map<std::string, VehicleAnimationGroup, std::less<>>> s_Groups;

} // namespace

Engine::Task<> VehicleAnimationGroup::LoadAll() {
    VehicleAnimationGroup& cars = (*s_Groups)[std::string(DefaultName)];
    // The position in `CarClips` becomes the clip's number: "CAR_sit" is at 12, the value of
    // `SitDriver`. A new enumerator therefore needs its clip at the same place.
    for (int index = 0; const char* clip : CarClips)
        cars.RegistrationAnimation(index++, fmt::format("ped/{}", clip));
    for (const auto& [name, clips] : RiderClips) {
        for (size_t i = 0; i < clips.size(); ++i) {
            if (clips[i])
                (*s_Groups)[name].RegistrationAnimation(static_cast<int>(RiderAnimations[i]),
                                                        fmt::format("{}/{}", name, clips[i]));
        }
    }

    // Started only after every group is registered, and awaited together, so the loads needn't
    // wait for one another.
    std::vector<Engine::Task<>> loads;
    for (auto& [name, group] : *s_Groups) {
        group.m_Name = name;
        loads.push_back(group.Load());
    }
    co_await Engine::WhenAll(std::move(loads));
}

// The pointer stays valid when groups are added, as a `std::map` doesn't move its elements.
const VehicleAnimationGroup* VehicleAnimationGroup::Find(std::string_view name) {
    const auto group = s_Groups->find(name);
    return group == s_Groups->end() ? nullptr : &group->second;
}

Engine::SharedClip VehicleAnimationGroup::GetAnimation(Animation animation) const {
    if (Engine::SharedClip clip = GetAnimationClip(static_cast<int>(animation)))
        return clip;
    // This is what seats a passenger in "bmx" and "mtb". It recurses once at most: if `SitDriver`
    // is missing as well, the second call throws.
    if (animation == SitPassenger)
        return GetAnimation(SitDriver);
    throw Error("The vehicle animation group {} has no clip {}", m_Name, static_cast<int>(animation));
}

} // namespace Drovik::Vehicles
