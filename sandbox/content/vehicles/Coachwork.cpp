/*
 * Turns the measurements of a road vehicle into its model. Build picks the parts by BodyKind;
 * still shapes gather in a detailed mesh and coarser ones in a distant mesh, while parts such as
 * doors, lids, bumpers and wheels go straight to the VehicleBuilder, along with colliders and
 * named points. Finish takes both meshes, so it comes last. A mesh keeps its surface, colour and
 * placement from one shape to the next, so a method that places a shape in a shared mesh resets
 * the placement afterwards.
 */
#include "sandbox/content/vehicles/Coachwork.h"

#include "sandbox/content/vehicles/VehicleBuilder.h"

namespace Drovik::Sandbox {
namespace {

using namespace VehicleSurfaces;

const Color Rubber = Rgb(0x26272b), Chrome = Rgb(0xc9ced4), Frame = Rgb(0x3b3e44), Upholstery = Rgb(0x8a6f55);
constexpr float Sheet = 0.05f;         ///< the thickness of a door, lid or roof
constexpr float Gap = 0.006f;          ///< around a door
// AddSaddle and AddCargoBox both work from this, so a truck's saddle and a trailer's pin meet at
// one height.
constexpr float CouplingHeight = 1.2f; ///< of a saddle, and of a trailer's pin
// Left is -1 and right is 1. Multiplying an x by the side mirrors a shape, and OnSide turns the
// same number into a name.
constexpr float Sides[] = {-1, 1};

std::string OnSide(float side, std::string_view part) {
    return fmt::format("{}{}", side < 0 ? "Left" : "Right", part);
}

// Inherits the measurements privately, so methods read Size, Sill and the rest as plain names. The
// base is copied before the members are set up, which is why m_Side and m_Nose can be worked out
// from Size.
class CoachBuilder : Coachwork {
public:
    CoachBuilder(std::string_view name, const Coachwork& shape) : Coachwork(shape), m_Vehicle(name, Size.y) {}

    // Call it once for each builder: the shapes pile up in the meshes, and a second call would add
    // them again. The path of a trailer, tail and wheels included, reads nothing from Cowl to
    // Deck.
    std::string Build() {
        if (Kind == BodyKind::Trailer) {
            AddCargoBox();
        } else {
            AddNose();
            AddCabin();
            AddSeats();
            AddDoors();
            AddUpgradePoints();
            Kind == BodyKind::Truck ? AddSaddle() : AddBoot();
        }
        AddTail();
        AddWheels();
        return m_Vehicle.Finish(m_Chassis, m_Distant);
    }

private:
    /// A paint job's picture covers the side once.
    MeshBuilder& Painted(MeshBuilder& mesh, const Surface& paint) const {
        // The picture starts at the nose and is as long and high as the vehicle. Doors and lids
        // are modelled where they sit on the body and share this origin, so the picture runs on
        // across their gaps.
        return mesh.Use(paint).Paint(Color(1)).MapTexture({Size.z, Size.y}, {0, 0, m_Nose});
    }

    static MeshBuilder& Plain(MeshBuilder& mesh, const Color& color) { return mesh.Use({}).Paint(color); }

    static void Glaze(MeshBuilder& mesh, const Surface& glass, const std::vector<Vector3>& pane,
                      const Vector3& outwards) {
        // The pane is added once for each direction, so it shows from inside the cabin as well as
        // from outside.
        mesh.Use(glass).Paint(Color(1)).Face(pane, outwards).Face(pane, -outwards);
    }

    /// A slice of the body across its width, with the lower edges tucked in.
    Ring Section(float z, float top, float inset = 0) const {
        // The lowest 12 cm slope in by 5 cm on each side. The six points come in the same order in
        // every section, so a loft joins each to its counterpart.
        const float x = m_Side - inset, tuck = Sill + 0.12f;
        return {{{-x + 0.05f, Sill, z}, {x - 0.05f, Sill, z}, {x, tuck, z}, {x, top, z}, {-x, top, z}, {-x, tuck, z}}};
    }

    /// The body from `hingeZ` to one end, under a lid that slopes down to that end.
    void AddLiddedEnd(std::string_view lidType, float hingeZ, float endZ, float drop) {
        // The body stops 6 cm short of the end, whichever end it is: an endZ of 2.2 gives 2.14,
        // and -2.2 gives -2.14. The lamps and bumper fill the rest. Its top lies one Sheet below
        // the waist, which leaves room for the lid.
        const float high = Waist - Sheet, low = high - drop, x = m_Side, nearEnd = endZ - Math::Sign(endZ) * 0.06f;
        Painted(m_Chassis, FirstColor).Loft({Section(hingeZ, high), Section(nearEnd, low)});
        // The four corners of the lid's outline: the right edge from hinge to end, then its mirror
        // image back again.
        const auto opening = [&](float inset, float rise) {
            const Vector3 a(x - inset, high + rise, hingeZ), b(x - inset, low + rise, nearEnd), flip(-1, 1, 1);
            return std::vector{a, b, b * flip, a * flip};
        };
        // A dark surface that shows when the lid is up. At 1 cm above the body it lies inside the
        // closed lid, which spans from 6 mm to 5 cm.
        Plain(m_Chassis, Frame).Face(opening(0.12f, 0.01f), Math::Up);
        MeshBuilder lid;
        Painted(lid, FirstColor).Loft({{opening(0, Gap)}, {opening(0.04f, Sheet)}});
        m_Vehicle.AddHingedPart(lidType, {0, Waist, hingeZ}, lid, {-x + 0.1f, high, hingeZ},
                                {x - 0.1f, Waist, nearEnd});
    }

    void AddBumperAndPlate(float z) {
        // out is 1 at the front and -1 at the rear. It also swaps the plate's sides, so that the
        // corner is at the upper left for someone facing that end. The plate stands 5 mm off the
        // bumper to keep the two surfaces apart.
        const float out = Math::Sign(z), plateZ = z + out * 0.005f;
        const Vector3 corner(out * 0.26f, Sill + 0.155f, plateZ);
        MeshBuilder bumper;
        Plain(bumper, Frame).Box({-m_Side - 0.01f, Sill, z - out * 0.25f}, {m_Side + 0.01f, Sill + 0.19f, z});
        m_Vehicle.AddNamedPart(out > 0 ? "FrontBumper" : "RearBumper", out > 0 ? "bumper_front" : "bumper_rear",
                               {0, Sill + 0.1f, z}, bumper);
        m_Chassis.Use(LicensePlate)
            .Paint(Color(1))
            .MapTexture({0.52f, 0.12f}, corner)
            .Panel(corner, {-corner.x, corner.y - 0.12f, plateZ}, Math::Forward * out);
    }

    void AddLamp(const Surface& glass, float side, float height, float z) {
        // The lamp's middle is 0.23 m in from the side, halfway between 0.4 and 0.06. AddNose and
        // AddTail repeat that number for their light points, so change them together.
        const Vector3 from(side * (m_Side - 0.4f), height - 0.06f, z - 0.04f),
            to(side * (m_Side - 0.06f), height + 0.06f, z + 0.04f);
        m_Chassis.Use(glass)
            .Paint(Color(1))
            .MapTexture(Vector2(LampMapTile), LampMapOrigin(glass, (from + to) / 2.f))
            .Box(from, to);
    }

    void AddNose() {
        constexpr float Drop = 0.14f;
        // The body's front edge is at Waist - 0.19, a Sheet and the Drop below the waist. The
        // lamps are centred at Waist - 0.3 and reach up to Waist - 0.24, which leaves 5 cm of body
        // above them.
        const float lampHeight = Waist - Drop - 0.16f, lampZ = m_Nose - 0.07f;
        AddLiddedEnd("Bonnet", Cowl, m_Nose, Drop);
        AddBumperAndPlate(m_Nose);
        Plain(m_Chassis, Rubber)
            .Box({0.48f - m_Side, Sill + 0.22f, lampZ}, {m_Side - 0.48f, lampHeight + 0.05f, lampZ + 0.03f});
        AddLamp(HeadLeftLights, -1, lampHeight, lampZ);
        AddLamp(HeadRightLights, 1, lampHeight, lampZ);
        m_Vehicle.AddPart("HeadLights", {m_Side - 0.23f, lampHeight, lampZ});
    }

    void AddTail() {
        // Measured from the sill because trucks and trailers end in a bare frame, where AddFrame
        // puts a crossbar at this height.
        const float lampHeight = Sill + 0.36f, lampZ = 0.07f - m_Nose;
        AddBumperAndPlate(-m_Nose);
        for (const float side : Sides)
            AddLamp(BrakeLights, side, lampHeight, lampZ);
        m_Vehicle.AddPart("TailLights", {m_Side - 0.23f, lampHeight, lampZ});
    }

    /// A point of the cabin's side, which leans in towards the roof.
    Vector3 AtWaist(float side, float z) const { return {side * (m_Side - Sheet), Waist, z}; }
    Vector3 AtRoof(float side, float z) const { return {side * (m_Side - 0.17f), Size.y - Sheet, z}; }

    void AddCabin() {
        // Front left, front right, back right, back left. The windows below pick corners by index,
        // and the distant cabin lists its waist in the same order to match.
        const std::vector roof{AtRoof(-1, RoofFront), AtRoof(1, RoofFront), AtRoof(1, RoofBack), AtRoof(-1, RoofBack)};
        // A truck's body ends at the deck, with only the frame behind it.
        const float back = Kind == BodyKind::Truck ? Deck : -m_Nose;
        Painted(m_Chassis, SecondColor).Extrude(roof, Math::Up * Sheet);
        Painted(m_Chassis, FirstColor).Loft({Section(RoofBack, Waist), Section(Deck, Waist)});
        for (const float side : Sides) {
            // The front pillar is a strip 9 cm wide. The rear one widens downwards from the roof
            // to fill the side between the doors and the rear window.
            const Vector3 cowl = AtWaist(side, Cowl), top = AtRoof(side, RoofFront), width(0, 0, 0.09f),
                          in(-side * Sheet, 0, 0);
            Painted(m_Chassis, SecondColor)
                .Extrude({cowl, top, top - width, cowl - width}, in)
                .Extrude({AtWaist(side, Deck), AtRoof(side, RoofBack), AtRoof(side, RoofBack) + width,
                          AtWaist(side, RoofBack) + width},
                         in);
        }
        Glaze(m_Chassis, FrontGlass, {AtWaist(-1, Cowl), AtWaist(1, Cowl), roof[1], roof[0]}, Math::Forward);
        Glaze(m_Chassis, BackGlass, {AtWaist(-1, Deck), AtWaist(1, Deck), roof[2], roof[3]}, -Math::Forward);
        // The floor and the dashboard. The floor stops one Sheet short of each side, just where
        // the inner face of the doors begins.
        Plain(m_Chassis, Frame)
            .Box({Sheet - m_Side, Sill, RoofBack}, {m_Side - Sheet, Sill + 0.08f, Cowl})
            .Box({2 * Sheet - m_Side, Waist - 0.22f, Cowl - 0.3f}, {m_Side - 2 * Sheet, Waist + 0.02f, Cowl - 0.02f});

        m_Vehicle.AddCollider({-m_Side, Sill + 0.05f, back}, {m_Side, Waist - Sheet, m_Nose});
        // The upper box is as narrow as the roof. The windscreen slopes, so the box ends halfway
        // along it: a Cowl of 0.9 and a RoofFront of 0.3 give 0.6.
        m_Vehicle.AddCollider(AtRoof(-1, RoofBack) + Math::Up * Sheet,
                              {AtRoof(1, 0).x, Waist - Sheet, (Cowl + RoofFront) / 2});
        Painted(m_Distant, FirstColor).Box({-m_Side, Sill, back}, {m_Side, Waist, m_Nose});
        Plain(m_Distant, Rgb(0x46606e))
            .Loft({{{AtWaist(-1, Cowl), AtWaist(1, Cowl), AtWaist(1, Deck), AtWaist(-1, Deck)}}, {roof}});
    }

    /// A seat's part is at the sitter's hips, on the right; the client mirrors it.
    void AddSeats() {
        const float hips = Size.y - 0.93f, x = m_Side * 0.44f, front = Cowl - 1.05f;
        const auto addRow = [&](std::string_view type, float z) {
            m_Vehicle.AddPart(type, {x, hips, z});
            for (const float middle : {-x, x}) {
                Plain(m_Chassis, Upholstery)
                    .Box({middle - 0.26f, Sill + 0.08f, z - 0.15f}, {middle + 0.26f, hips - 0.12f, z + 0.35f})
                    .Box({middle - 0.24f, hips - 0.12f, z - 0.26f}, {middle + 0.24f, hips + 0.52f, z - 0.15f});
            }
        };
        addRow("FrontSeat", front);
        if (Kind == BodyKind::FourDoor)
            addRow("BackSeat", RoofBack + 0.24f);
        // The steering wheel, before the left seat. The last Place clears the tilt, which would
        // otherwise carry over to whatever is added to the chassis next.
        Plain(m_Chassis, Rubber)
            .Place({-x, hips + 0.35f, front + 0.48f}, Math::Euler(-70, 0, 0))
            .Lathe({}, {{0.02f, -0.3f}, {0.03f, -0.04f}, {0.17f, -0.02f}, {0.17f, 0}}, 8)
            .Place({});
    }

    void AddDoor(float side, std::string_view type, float front, float back) {
        // The corners aren't sorted: front is ahead of back, and on the left side to.x is the
        // lesser. Each door gives up one Gap at both ends, so two neighbours stand 12 mm apart.
        const Vector3 from(side * (m_Side - Sheet), Sill + 0.06f, front - Gap), to(side * m_Side, Waist, back + Gap);
        MeshBuilder door;
        Painted(door, FirstColor).Box(from, to);
        const Vector3 post = AtWaist(side, back), postTop = AtRoof(side, back), width(0, 0, 0.05f);
        Plain(door, Frame).Extrude({post, postTop, postTop + width, post + width}, {-side * 0.02f, 0, 0});
        Plain(door, Chrome).Box({to.x, Waist - 0.13f, back + 0.1f}, {to.x + side * 0.02f, Waist - 0.1f, back + 0.26f});
        // Sets the glass 1 cm in from the door's outer face. Its upper front corner stops at
        // RoofFront, so the front door's window follows the slope of the windscreen pillar.
        const Vector3 recess(side * 0.01f, 0, 0);
        Glaze(door, SideGlass,
              {AtWaist(side, front) - recess, AtRoof(side, std::min(front, RoofFront)) - recess, postTop - recess,
               post - recess},
              Math::Right);
        m_Vehicle.AddHingedPart(OnSide(side, type), {to.x, (Sill + Waist) / 2, front}, door, from, to);
    }

    void AddDoors() {
        // The front door takes 58% of the opening: from a Cowl of 0.9 to a RoofBack of -1, the
        // split is at about -0.2.
        const float split = Kind == BodyKind::FourDoor ? Math::Lerp(Cowl, RoofBack, 0.58f) : RoofBack;
        for (const float side : Sides) {
            AddDoor(side, "FrontDoor", Cowl, split);
            if (Kind == BodyKind::FourDoor)
                AddDoor(side, "RearDoor", split, RoofBack);
        }
    }

    void AddBoot() {
        AddLiddedEnd("Boot", Deck, -m_Nose, 0.04f);
        const Vector3 exhaust(m_Side - 0.35f, Sill, -m_Nose);
        m_Vehicle.AddPart("Exhaust", exhaust);
        MeshBuilder pipe;
        Plain(pipe, Chrome).Place(exhaust, Math::Euler(90, 0, 0)).Lathe({}, {{0.04f, -0.2f}, {0.04f, 0.03f}}, 8);
        m_Vehicle.AddNamedPart("ExhaustGood", "exhaust_good", exhaust, pipe.Place({}));
        m_Vehicle.AddPart("SpoilerUpgrade", {0, Waist - 0.03f, 0.3f - m_Nose});
    }

    /// Where tuning parts go, apart from those that replace a part.
    void AddUpgradePoints() {
        // Halfway along the bonnet, where it has fallen by half of AddNose's Drop of 0.14.
        m_Vehicle.AddPart("BonnetUpgrade", {0, Waist - 0.07f, (Cowl + m_Nose) / 2});
        m_Vehicle.AddPart("RoofUpgrade", {0, Size.y, (RoofFront + RoofBack) / 2});
        // OnSide would put the side first, but these names have it in the middle, so they are
        // written out.
        for (const float side : Sides)
            m_Vehicle.AddPart(side < 0 ? "WingLeftUpgrade" : "WingRightUpgrade",
                              {side * m_Side, Sill, (FrontAxle + RearAxle) / 2});
    }

    /// The bare frame between the wheels, from the tail to `front`.
    void AddFrame(float front) {
        // The frame keeps 0.5 m from each side to leave room for the wheels, which reach 0.68 of
        // their radius, less 3 cm, into the vehicle. A radius of 0.5 leaves 19 cm between them;
        // above about 0.78 they would touch.
        const Vector3 from(0.5f - m_Side, Sill, 0.1f - m_Nose), to(m_Side - 0.5f, CouplingHeight - 0.15f, front);
        for (MeshBuilder* mesh : {&m_Chassis, &m_Distant})
            Plain(*mesh, Frame).Box(from, to);
        // A crossbar resting on the bumper, in the colour the loop left set. It backs the tail
        // lamps, which sit further out than the frame.
        m_Chassis.Box({-m_Side, Sill + 0.19f, from.z - 0.03f}, {m_Side, Sill + 0.46f, from.z + 0.03f});
        m_Vehicle.AddCollider(from, to);
    }

    void AddSaddle() {
        const Vector3 saddle(0, CouplingHeight, RearAxle + 0.3f);
        AddFrame(Deck);
        Plain(m_Chassis, Chrome).Lathe(saddle, {{0.35f, -0.15f}, {0.5f, -0.02f}}, 8);
        m_Vehicle.AddPart("Misc", saddle);
    }

    void AddCargoBox() {
        const Vector3 from(-m_Side, CouplingHeight + 0.05f, -m_Nose), to(m_Side, Size.y, m_Nose);
        for (MeshBuilder* mesh : {&m_Chassis, &m_Distant})
            Painted(*mesh, SecondColor).Box(from, to);
        Painted(m_Chassis, FirstColor).Box(from - 0.02f, {to.x + 0.02f, from.y + 0.5f, to.z + 0.02f});
        // Bridges the 20 cm between the top of the frame and the floor of the box.
        Plain(m_Chassis, Frame).Box({-0.4f, CouplingHeight - 0.15f, from.z + 0.1f}, {0.4f, from.y, FrontAxle});
        m_Vehicle.AddCollider(from, to);
        AddFrame(FrontAxle + WheelRadius);
        m_Vehicle.AddPart("Hookup", {0, CouplingHeight, m_Nose - 0.8f});
    }

    void AddWheel(float side, std::string_view type, float z) {
        constexpr int Facets = 12;
        const float r = WheelRadius, reach = r * 0.34f;
        // Turns the wheel's axis, y as modelled, to point away from the vehicle on either side.
        const Quaternion outwards = Math::Euler(0, 0, -90 * side);
        MeshBuilder wheel;
        wheel.Place({}, outwards).Paint(Rubber).Lathe({}, {{r, -reach}, {r, reach * 0.7f}, {r * 0.85f, reach}}, Facets);
        wheel.Paint(Chrome).Face(Ring::Round({0, reach + 0.004f, 0}, Vector2(r * 0.58f), 5).Points, Math::Up);
        // The wheel is modelled around the origin and moved here. Its centre is one radius up, so
        // it stands on the ground, and its outer face ends 3 cm beyond the body.
        m_Vehicle.AddWheel(OnSide(side, type), {side * (m_Side + 0.03f - reach), r, z}, wheel);
        Plain(m_Distant, Rubber)
            .Place({side * m_Side, r, z}, outwards)
            .Lathe({}, {{r, -2 * reach}, {r, 0.03f}}, 6)
            .Place({});

        // The rear wheels of a truck and all of a trailer's run beside the open frame, with no
        // body side to paint an arch on.
        const bool inBody = Kind != BodyKind::Trailer && (Kind != BodyKind::Truck || z > 0);
        if (!inBody)
            return;
        std::vector<Vector3> arch; // only painted on
        // Offsets from the axle in wheel radii. Sill / r - 1 brings the ends of the arch down to
        // the sill: with a radius of 0.33 and a Sill of 0.2 it is about -0.39, and 0.33 - 0.13 is
        // 0.2 again. The radius must not be 0.
        for (const Vector2& point : {Vector2(-1.18f, Sill / r - 1),
                                     {-1.1f, 0.6f},
                                     {-0.5f, 1.2f},
                                     {0.5f, 1.2f},
                                     {1.1f, 0.6f},
                                     {1.18f, Sill / r - 1}})
            arch.emplace_back(side * (m_Side + 0.004f), r + r * point.y, z + r * point.x);
        Plain(m_Chassis, Shade(Rubber, 0.5f)).Face(arch, Math::Right * side);
    }

    void AddWheels() {
        for (const float side : Sides) {
            AddWheel(side, "FrontWheel", FrontAxle);
            AddWheel(side, "BackWheel", RearAxle);
        }
    }

    const float m_Side = Size.x / 2, m_Nose = Size.z / 2;
    VehicleBuilder m_Vehicle;
    MeshBuilder m_Chassis, m_Distant;
};

} // namespace

std::string BuildVehicle(std::string_view name, const Coachwork& shape) {
    return CoachBuilder(name, shape).Build();
}

} // namespace Drovik::Sandbox
