/*
 * Collects the sandbox's assets in one ResourceTree in memory, then writes the tree to a folder.
 * The generators are declared here by hand, so a signature that differs from its definition shows
 * up only when linking, and a new generator also needs its call in AddContent. The order of those
 * calls matters: animation ids depend on it, and the closing check has to see the full tree.
 */
#include "sandbox/content/Content.h"

#include "sandbox/content/toolkit/DataFiles.h"

namespace Drovik::Sandbox {

// Each has a source file of its name.
void AddTown(ResourceTree& tree);
void AddAmbience(ResourceTree& tree);
void AddWater(ResourceTree& tree);
void AddMarkers(ResourceTree& tree);
void AddPeople(ResourceTree& tree);
void AddLocomotionClips(ResourceTree& tree);
void AddReactionClips(ResourceTree& tree);
void AddFootsteps(ResourceTree& tree);
void AddItems(ResourceTree& tree);
void AddVehicles(ResourceTree& tree);
void AddVehicleClips(ResourceTree& tree);
void AddHandlings(ResourceTree& tree);
void AddGrounds(ResourceTree& tree);
void AddVehicleExtras(ResourceTree& tree);
void AddTuningParts(ResourceTree& tree);
void AddLicensePlates(ResourceTree& tree);
void AddVehicleSounds(ResourceTree& tree);
void AddHud(ResourceTree& tree);
void AddMiniMap(ResourceTree& tree);
void AddWeaponSounds(ResourceTree& tree);
void AddEffects(ResourceTree& tree);
void AddGunClips(ResourceTree& tree);
void AddMeleeClips(ResourceTree& tree);
void AddBoats(ResourceTree& tree);
void AddRiders(ResourceTree& tree);
void AddAircraft(ResourceTree& tree);
void AddSwimClips(ResourceTree& tree);
void AddClimbClips(ResourceTree& tree);

void AddContent(ResourceTree& tree) {
    AddTown(tree);
    AddAmbience(tree);
    AddWater(tree);
    AddMarkers(tree);
    AddPeople(tree);
    AddLocomotionClips(tree);
    AddReactionClips(tree);
    AddFootsteps(tree);
    AddItems(tree);
    AddVehicles(tree);
    AddBoats(tree);
    AddRiders(tree);
    AddAircraft(tree);
    AddVehicleClips(tree);
    AddHandlings(tree);
    AddGrounds(tree);
    AddVehicleExtras(tree);
    AddTuningParts(tree);
    AddLicensePlates(tree);
    AddVehicleSounds(tree);
    AddHud(tree);
    AddMiniMap(tree);
    AddWeaponSounds(tree);
    AddEffects(tree);
    // Last, so that the clips before keep their animation ids.
    AddGunClips(tree);
    // A clip generator put in before these would shift the ids of the clips that follow it.
    AddMeleeClips(tree);
    AddSwimClips(tree);
    AddClimbClips(tree);
    // Stays behind the calls above, since it can only find what is already in the tree.
    RequireDefinedModels(tree);
}

void GenerateContent(const Path& resourcesFolder) {
    ResourceTree tree;
    AddContent(tree);
    // Reached only if AddContent did not throw, so a failed check leaves the folder untouched.
    tree.Write(resourcesFolder);
}

} // namespace Drovik::Sandbox
