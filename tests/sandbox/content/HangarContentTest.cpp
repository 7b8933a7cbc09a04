/*
 * Checks the vehicles, the airfield and the riders' clips in freshly generated content against
 * what a client looks up by name, type or position. The fixture generates everything in its
 * constructor and registers component builders; the one for vehicles records typed parts in a
 * variable shared by the whole file. A test therefore has to examine the typed parts of one
 * vehicle before it fetches the next. The other tests cast rays at the placed collision, or ask
 * the catalogue for clips and measure their motion.
 */
#include "TownCollision.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Catalog.h"
#include "engine/audio/AudioClip.h"
#include "sandbox/content/Content.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Sandbox {
namespace {

using namespace Engine;
using namespace Town;

/// The typed parts of the last vehicle model decoded, by type: the names of their nodes.
std::multimap<std::string, std::string> TypedParts;

class HangarContentTest : public Testing::SceneTest {
protected:
    HangarContentTest() {
        GenerateContent(m_Folder.Root());
        // A part's "Transform" is an index into the model's nodes. The builder stores the node's
        // name, so tests can compare names without holding on to the object.
        Model::RegisterComponent("VehicleModelData", [](SceneObject&, const Json& fields, const ModelNodes& nodes) {
            for (const Json& part : fields["Transforms"])
                TypedParts.emplace(AsText(part["Type"]), nodes.At(part["Transform"].get<int>()).Name());
        });
        // An aeroplane's companions are the client's own to build.
        for (const char* companion :
             {"AirplaneFuelTank", "AirplaneLightController", "AirplaneLightManager", "AirplaneInformation"})
            Model::RegisterComponent(companion, [](SceneObject&, const Json&, const ModelNodes&) {});
    }

    Json Table(std::string_view name) const {
        return ParseJson(Files::Read(m_Folder / fmt::format("Assets/Data/{}.json", name)));
    }

    SceneObject& Vehicle(std::string_view model) {
        // The record must be emptied before decoding, or parts of the previous vehicle could
        // satisfy the checks on this one.
        TypedParts.clear();
        return Model::Decode(m_Folder / ModelAddress(fmt::format("Vehicles/Models/{}", model)))->Instantiate();
    }

    Testing::TempFolder m_Folder;
};

// Searches depth first, the root included, and returns the first object of exactly that name, or
// null. Where a name occurs twice, the order of the children decides.
SceneObject* Find(SceneObject& root, std::string_view name) {
    if (root.Name() == name)
        return &root;
    for (SceneObject* child : root.Children()) {
        if (SceneObject* found = Find(*child, name))
            return found;
    }
    return nullptr;
}

TEST_F(HangarContentTest, EveryKindHasAVehicleWithItsNamedPartsAndHandling) {
    struct Kind {
        const char* Type;
        const char* Model;
        // Compared as text: "null" in the table below is a string of that spelling, not a JSON
        // null.
        const char* AnimGroup;
        std::vector<std::pair<std::string, std::string>> Typed; ///< type, node
        std::vector<std::string> Named;
    };
    const Kind kinds[] = {
        {"bmx",
         "bmx",
         "bmx",
         {{"FrontWheel", "wheel_front"}, {"RearWheel", "wheel_rear"}, {"FrontSeat", "FrontSeat"}},
         {"handlebars", "forks_front", "chainset", "pedal_l", "pedal_r"}},
        {"bike",
         "motorbike",
         "bikes",
         {{"FrontWheel", "wheel_front"},
          {"RearWheel", "wheel_rear"},
          {"FrontSeat", "FrontSeat"},
          {"BackSeat", "BackSeat"}},
         {"mudguard", "forks_front", "forks_rear", "handlebars"}},
        {"quad",
         "quad",
         "quad",
         {{"LeftFrontWheel", "wheel_lf_dummy"},
          {"RightFrontWheel", "wheel_rf_dummy"},
          {"LeftBackWheel", "wheel_lb_dummy"},
          {"RightBackWheel", "wheel_rb_dummy"},
          {"BackSeat", "BackSeat"}},
         {"handlebars", "rear_axle", "suspension_lf", "suspension_rf"}},
        {"heli",
         "helicopter",
         "null",
         {{"FrontSeat", "FrontSeat"}},
         {"static_rotor", "static_rotor2", "moving_rotor", "moving_rotor2", "wheel_lf_dummy", "wheel_rf_dummy",
          "wheel_lb_dummy", "wheel_rb_dummy"}},
        {"plane",
         "aeroplane",
         "null",
         {{"FrontSeat", "FrontSeat"}},
         {"gear_l", "gear_r", "misc_a", "wheel_rf_dummy", "wheel_lb_dummy", "wheel_rb_dummy", "wheel_lf_dummy",
          "engine", "propdom", "propdum", "aileron_l", "aileron_r", "aileron_pos", "elevator_r", "rudder",
          "rudder_pos"}},
        {"train", "tram", "null", {}, {}},
    };
    // The array is copied out of the temporary table, so the iterator from the search and
    // cars.end() belong to the same living object.
    const Json cars = Table("Definitions/vehicles")["cars"];
    std::set<std::string> handlings;
    const Json rows = Table("Handlings")["vehicleData"];
    for (const Json& row : rows)
        handlings.insert(AsText(row["Data1"]));

    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.Model);
        // The first vehicle of the type is the one examined, so putting another model of that type
        // ahead of it in the definitions makes the check of the model fail.
        const auto definition = std::ranges::find_if(cars, [&](const Json& car) { return car["type"] == kind.Type; });
        ASSERT_NE(definition, cars.end()) << "a vehicle of every type";
        EXPECT_EQ((*definition)["model"], kind.Model);
        EXPECT_EQ((*definition)["animGroup"], kind.AnimGroup);
        EXPECT_TRUE(handlings.contains(AsText((*definition)["handling"])));

        SceneObject& vehicle = Vehicle(kind.Model);
        for (const auto& [type, node] : kind.Typed) {
            // A type may be recorded for several nodes, so one match in its range is enough. A
            // type that wasn't recorded gives an empty range, for which any_of is false.
            const auto [from, to] = TypedParts.equal_range(type);
            EXPECT_TRUE(std::any_of(from, to, [&](const auto& part) { return part.second == node; })) << type;
        }
        for (const std::string& name : kind.Named)
            EXPECT_TRUE(Find(vehicle, name)) << name;
    }
}

/// Where a part is from the model's middle, which stands unturned.
Vector3 At(SceneObject& vehicle, std::string_view name) {
    SceneObject* part = Find(vehicle, name);
    // Callers do arithmetic on the result at once, so a missing part ends the test with an
    // exception that names it instead of a null dereference.
    if (!part)
        throw Error("No part {}", name);
    return part->Position() - vehicle.Position();
}

TEST_F(HangarContentTest, TheMovingPartsStandWhereTheClientTurnsThemFrom) {
    SceneObject& bmx = Vehicle("bmx");
    const Vector3 hub = At(bmx, "wheel_front");
    for (const char* part : {"forks_front", "handlebars"}) {
        // The vector has length 1, so its y is the cosine of its angle from the vertical: 0.866
        // for a part on an axis of 30 degrees, which acos turns back into the angle.
        const Vector3 fromHub = glm::normalize(At(bmx, part) - hub);
        EXPECT_NEAR(glm::degrees(std::acos(fromHub.y)), 30, 0.5f) << part << " on the steering axis, leaning back";
        EXPECT_LT(fromHub.z, 0) << part;
    }
    EXPECT_EQ(Find(bmx, "pedal_l")->Parent()->Name(), "chainset") << "pedals turn back against the cranks";

    // The client looks from a wheel to the arm that carries it; they mustn't meet.
    SceneObject& quad = Vehicle("quad");
    // The point midway between the rear wheels. The axle has to lie more than 0.2 m ahead of it,
    // so that the line from wheel to arm has a direction.
    const Vector3 rearMiddle = (At(quad, "wheel_lb_dummy") + At(quad, "wheel_rb_dummy")) / 2.f;
    EXPECT_GT(At(quad, "rear_axle").z - rearMiddle.z, 0.2f);
    EXPECT_GT(At(quad, "suspension_rf").x, 0);
    // The arm ends between the model's middle line and the wheel, more than 0.2 m inboard of the
    // wheel.
    EXPECT_LT(At(quad, "suspension_rf").x, At(quad, "wheel_rf_dummy").x - 0.2f);
    SceneObject& motorbike = Vehicle("motorbike");
    EXPECT_GT(At(motorbike, "forks_rear").z - At(motorbike, "wheel_rear").z, 0.3f);

    SceneObject& heli = Vehicle("helicopter");
    for (const char* skid : {"wheel_lf_dummy", "wheel_rf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"})
        EXPECT_NEAR(At(heli, skid).y, At(heli, "wheel_lf_dummy").y, 1e-4f) << skid;
    EXPECT_GT(At(heli, "static_rotor").y, At(heli, "wheel_lf_dummy").y + 2);

    SceneObject& plane = Vehicle("aeroplane");
    constexpr float CentreOfGravity = 1.62f; // ahead of the middle, where the client puts it
    EXPECT_GT(At(plane, "wheel_rf_dummy").z, CentreOfGravity) << "the nose wheel ahead of it";
    EXPECT_LT(At(plane, "wheel_lb_dummy").z, CentreOfGravity) << "the main wheels behind it";
    EXPECT_NEAR(At(plane, "wheel_lb_dummy").y, At(plane, "wheel_rf_dummy").y, 1e-4f);
    // The ailerons turn about the line from each to the point outboard of the right one, mirrored for the left.
    const Vector3 hinge = At(plane, "aileron_pos") - At(plane, "aileron_r");
    // The line runs more than 1 m outward and neither up nor ahead, so an aileron turning about it
    // tilts without twisting sideways.
    EXPECT_GT(hinge.x, 1);
    EXPECT_NEAR(hinge.y, 0, 1e-4f);
    EXPECT_NEAR(hinge.z, 0, 1e-4f);
    EXPECT_NEAR(At(plane, "aileron_l").x, -At(plane, "aileron_r").x, 1e-4f);
    // For the rudder the line must be upright: over 0.5 m tall, with no length left in the
    // horizontal plane of x and z.
    const Vector3 rudderHinge = At(plane, "rudder_pos") - At(plane, "rudder");
    EXPECT_GT(rudderHinge.y, 0.5f);
    EXPECT_NEAR(glm::length(Vector2(rudderHinge.x, rudderHinge.z)), 0, 1e-4f);
    for (const char* propeller : {"propdom", "propdum"})
        EXPECT_THAT(Find(plane, propeller)->Up(), Testing::IsNear(plane.Forward(), 1e-4f)) << "spins about its up";
    EXPECT_THAT(Find(plane, "engine")->Forward(), Testing::IsNear(plane.Forward(), 1e-4f)) << "pushes ahead";
}

TEST_F(HangarContentTest, TheRunwayIsFlatAndClearOverItsLengthAndTheHelipadBesideIt) {
    Testing::PlaceTownCollision(m_Folder.Root());
    constexpr float Above = 30;
    const float edge = Airfield::RunwayHalfWidth - 0.5f, end = Airfield::RunwayEnd;
    EXPECT_GE(2 * end, 600);
    EXPECT_GT(Airfield::MiddleX - Airfield::TileHalfWidth, (BlockReach + 1.5f) * TileSize) << "beyond the shore";
    // Each ray falls from 30 m up, so something standing on the runway would be measured in place
    // of the surface. A length of 600 m gives 121 rows of three points.
    for (float z = -end; z <= end; z += 5) {
        for (const float x : {-edge, 0.f, edge}) {
            const Vector3 point(Airfield::MiddleX + x, GroundHeight + Above, z);
            ASSERT_NEAR(Testing::HeightBelow(point), GroundHeight, 0.005f) << x << ", " << z;
        }
    }
    // Nothing stands on it for a wing or a tail to strike: along it, at both edges and in the middle.
    for (const float x : {-edge, 0.f, edge}) {
        // A ray along the whole length also finds what stands between the sampled rows: one at 0.3
        // m for low things, one at 4 m for tall ones.
        for (const float height : {0.3f, 4.f}) {
            const Vector3 start(Airfield::MiddleX + x, GroundHeight + height, -end);
            EXPECT_FALSE(Physics::Raycast(start, Math::Forward, 2 * end)) << x << " at " << height;
        }
    }

    // The points are taken half a metre inside the pad's edge, so that a ray doesn't fall just
    // past its side.
    const float pad = Airfield::HelipadHalfSize - 0.5f, top = GroundHeight + Airfield::HelipadHeight;
    for (const Vector2& corner : {Vector2(-pad, -pad), Vector2(pad, pad), Vector2(0, 0), Vector2(pad, -pad)}) {
        const Vector3 point(Airfield::HelipadX + corner.x, GroundHeight + Above, Airfield::HelipadZ + corner.y);
        EXPECT_NEAR(Testing::HeightBelow(point), top, 0.005f) << corner.x << ", " << corner.y;
    }
    // More than 5 m must lie between the pad's edge and the edge of the runway.
    EXPECT_LT(Airfield::HelipadX + Airfield::HelipadHalfSize + 5, Airfield::MiddleX - Airfield::RunwayHalfWidth);
}

TEST_F(HangarContentTest, RiderClipsResolveAndGettingOnCarriesTheRiderWhatTheClientLeavesToThem) {
    Await(Catalog::Load(m_Folder / "catalog_resources.hash"));
    const auto clip = [&](const std::string& path) {
        // A missing clip is recorded as a failure and returned as null, as ASSERT can't be used in
        // a lambda that returns a value. Callers that go on to use the clip check it again.
        const auto file = Catalog::Locate(fmt::format("Assets/Animations/Common/{}.anim", path));
        EXPECT_TRUE(file) << path;
        return file ? AnimationClip::Decode(*file) : nullptr;
    };
    struct Group {
        // The clip whose motion is measured against WayOn; the group's other clips need just be
        // found and decoded.
        const char* GetOnLeft;
        std::vector<std::string> Others;
        // How far the clip carries the rider from its start to its end: x to the right, z ahead.
        Vector3 WayOn;
    };
    const Group groups[] = {
        {"bmx/BMX_jumponL",
         {"bmx/BMX_jumponR", "bmx/BMX_getoffRHS", "bmx/BMX_getoffLHS", "bmx/BMX_pedal", "bmx/BMX_Right",
          "bmx/BMX_Left"},
         {0.76f, 0, 0.22f}},
        {"bikes/BIKEs_jumponR",
         {"bikes/BIKEs_jumponL", "bikes/BIKEs_getoffRHS", "bikes/BIKEs_getoffLHS", "bikes/BIKEs_ride",
          "bikes/BIKEs_passanger", "bikes/BIKEs_right", "bikes/BIKEs_left"},
         {0.86f, 0, -0.2f}},
        {"quad/QUAD_geton_LHS",
         {"quad/QUAD_geton_RHS", "quad/QUAD_getoff_LHS", "quad/QUAD_getoff_RHS", "quad/QUAD_ride",
          "quad/QUAD_passenger", "quad/QUAD_Right", "quad/QUAD_Left"},
         {0.87f, 0, -0.26f}},
        {"mtb/mtb_jumponL",
         {"mtb/mtb_Left", "mtb/mtb_right", "mtb/mtb_pedal", "mtb/mtb_getoffLHS"},
         {0.76f, 0, -0.16f}},
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(group.GetOnLeft);
        for (const std::string& other : group.Others)
            clip(other);
        const auto getOn = clip(group.GetOnLeft);
        ASSERT_TRUE(getOn);
        EXPECT_THAT(getOn->MotionBetween(0, 1).Position, Testing::IsNear(group.WayOn, 0.01f));
    }
    const auto pedal = clip("bmx/BMX_pedal");
    ASSERT_TRUE(pedal);
    EXPECT_TRUE(pedal->IsLooping()) << "the client plays it at the turn of the cranks";

    // The sounds are opened by file path and not through the catalogue, so this shows that they
    // exist and decode, not that their addresses resolve.
    for (const char* sound : {"Assets/Sounds/Vehicle/98/Engine.wav", "Assets/Sounds/Vehicle/132/Idle.wav",
                              "Assets/Sounds/Vehicle/Bicycle/Rolling.wav"})
        EXPECT_GE(AudioClip::Decode(m_Folder / sound)->Length(), 1) << sound;
}

} // namespace
} // namespace Drovik::Sandbox
