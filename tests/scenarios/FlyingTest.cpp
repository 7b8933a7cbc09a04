#include "VehicleKindsPlay.h"
#include "game/vehicles/controllers/Helicopter.h"
#include "sandbox/content/town/Layout.h"

namespace Drovik::Players {
namespace {

using namespace Sandbox;
using namespace Vehicles;
using Town::Airfield;

constexpr int HelicopterModel = 410;
/// On the helipad, and beside it on the airfield's grass.
const Vector3 Helipad(Airfield::HelipadX, Town::GroundHeight + Airfield::HelipadHeight + 0.3f, Airfield::HelipadZ);
const Vector3 BesideThePad = Helipad + Vector3(-14, -0.45f, 0);

/// Aircraft flown through the client, from the airfield east of the town.
class Flying : public Testing::VehicleKindsPlay {
protected:
    Flying() { LaunchAndSpawn(BesideThePad); }
};

/// W lifts it off, and let go of it finds the lift that holds it; D turns it, S brings it down.
TEST_F(Flying, AHelicopterTakesOffFromThePadHoversTurnsAndLandsAgain) {
    Helicopter& helicopter = Place<Helicopter>(1, Helipad, HelicopterModel);
    const float onThePad = helicopter.Object().Position().y;
    EXPECT_NEAR(onThePad, Town::GroundHeight + Airfield::HelipadHeight + 1.5f, 0.2f) << "its origin, on its skids";
    Sit(1);
    helicopter.SetEngineState(true);
    RunFor(10);
    EXPECT_TRUE(helicopter.OnSurface());
    EXPECT_NEAR(helicopter.RotorSpeed(), 0.6f, 0.1f) << "idling";

    SetKey("w", true);
    RunUntil([&] { return helicopter.Object().Position().y > onThePad + 10; });
    SetKey("w", false);
    EXPECT_FALSE(helicopter.OnSurface());
    EXPECT_EQ(helicopter.RotorSpeed(), 1);

    // It sinks a little until its lift holds its weight, and then stays.
    RunFor(40);
    float lowest = helicopter.Object().Position().y, highest = lowest;
    const Vector2 over(helicopter.Object().Position().x, helicopter.Object().Position().z);
    for (int second = 0; second < 10; ++second) {
        RunFor(1);
        lowest = std::min(lowest, helicopter.Object().Position().y);
        highest = std::max(highest, helicopter.Object().Position().y);
    }
    EXPECT_LT(highest - lowest, 1) << "it hovers";
    EXPECT_GT(lowest, onThePad + 3);
    EXPECT_LT(Math::Distance(over, Vector2(helicopter.Object().Position().x, helicopter.Object().Position().z)), 3);

    const float heading = Heading(helicopter);
    SetKey("d", true);
    RunFor(2);
    SetKey("d", false);
    EXPECT_GT(Turned(heading, Heading(helicopter)), 20) << "to the right";

    SetKey("s", true);
    RunUntil([&] { return helicopter.OnSurface(); });
    SetKey("s", false);
    RunFor(3);
    EXPECT_LT(Math::Length(helicopter.Rigidbody().Velocity()), 0.5f) << "it has landed";
    EXPECT_GT(helicopter.Object().Up().y, 0.98f) << "on its skids";
    EXPECT_GT(helicopter.Object().Position().y, Town::GroundHeight - 0.5f);
}

} // namespace
} // namespace Drovik::Players
