/*
 * Joins the kinds from every group of map objects into one list and finds them by id. It also
 * derives the addresses of a kind's model and collision from its category and name.
 */
#include "sandbox/content/town/ObjectKinds.h"

#include "sandbox/content/toolkit/DataFiles.h"
#include "sandbox/content/town/MapObject.h"

namespace Drovik::Sandbox::Town {

std::string ObjectKind::ModelAddress() const {
    // Qualified because the plain name would find this member instead.
    return Sandbox::ModelAddress(fmt::format("{}/Models/{}", Category, Name));
}

std::string ObjectKind::CollisionAddress() const {
    return Sandbox::CollisionAddress(Category, CollisionFolder, Name);
}

std::span<const ObjectKind> ObjectKinds() {
    // Built once, on first use, so references into it stay valid.
    static const std::vector<ObjectKind> kinds = [] {
        std::vector<ObjectKind> all;
        for (const std::vector<ObjectKind>& group :
             {PropKinds(), RangeKinds(), ClimbKinds(), GroundKinds(), BuildingKinds(), AirfieldKinds()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return kinds;
}

const ObjectKind& KindOf(ObjectId id) {
    // A linear search that returns the first match.
    const auto kind = std::ranges::find(ObjectKinds(), id, &ObjectKind::Id);
    if (kind == ObjectKinds().end())
        throw Error("Map object {} has no model", static_cast<int>(id));
    return *kind;
}

} // namespace Drovik::Sandbox::Town
