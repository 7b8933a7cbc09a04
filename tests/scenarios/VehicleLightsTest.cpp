/*
 * Checks the head and brake lamps of vehicles that the server places: how strongly their materials
 * glow, whether their spot lights shine, where they sit and which way they face. Lamps are driven
 * by a server message, by engine and brake state set on the vehicle, or by its lights object
 * directly. A frame is then run before anything is read, since the tests expect lamps to match the
 * new state only after that.
 */
#include "game/vehicles/parts/VehicleLights.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/services/ModelUtils.h"
#include "game/vehicles/controllers/Automobile.h"
#include "sandbox/content/vehicles/VehicleIds.h"
#include "tests/harness/VehicleTest.h"

namespace Drovik::Vehicles {
namespace {

using namespace Sandbox;
using Engine::SceneObject;
using Testing::IsNear;
using ServerLights = Testing::VehicleTest;
using enum VehicleLightType;

const Vehicle Beside{.Position = {20, 5, 10.3f}, .Angle = 90};

// The engine and lights flags take one byte each; the 32 zero bytes after them fill the rest of
// the message.
Message Params(VehicleId id, bool engine, bool lights) {
    return Message(Rpc::SetVehicleParamsEx).U16(id).U8(engine).U8(lights).Zeros(4 * 8);
}

/// The glow of a type's lamps, 0 when they don't glow.
float Glow(const VehicleLights& lights, VehicleLightType type) {
    // A failed EXPECT doesn't leave the function, so the element is read with at(), which throws
    // on an empty list.
    const auto& materials = lights.Of(type).Materials;
    EXPECT_FALSE(materials.empty());
    const Engine::Material& material = *materials.at(0);
    // The keyword decides first, so a colour left on a material that no longer emits counts as 0.
    // Only the colour's x component is compared.
    return material.HasKeyword("_EMISSION") ? material.GetVector("_EmissionColor").x : 0;
}

std::vector<const Engine::Light*> SpotLights(const VehicleLights& lights, VehicleLightType type) {
    std::vector<const Engine::Light*> spots;
    for (const LightShell& shell : lights.Of(type).Lights)
        spots.push_back(shell.As<Engine::Light>());
    return spots;
}

/// Whether every spot light of the type shines.
bool Shine(const VehicleLights& lights, VehicleLightType type) {
    // all_of is true for an empty list, so a type without spot lights has to be ruled out
    // separately.
    const auto spots = SpotLights(lights, type);
    return !spots.empty() && std::ranges::all_of(spots, [](const Engine::Light* light) { return light->IsEnabled(); });
}

TEST_F(ServerLights, ParkedLightsGlowAndTheRearLampsFollowInTheNextFrame) {
    Send(Params(1, false, true));
    auto& car = Place<Automobile>(1, Beside);
    // Lights go out when the camera doesn't see the vehicle, so a car out of view would fail the
    // checks below for another reason.
    ASSERT_TRUE(Engine::Camera::Main()->ViewFrustum().Touches(car.Object().Position(), 25));
    const VehicleLights& lights = car.Lights();
    RunFrame();

    EXPECT_TRUE(lights.State());
    for (const auto type : {HeadLeft, HeadRight}) {
        EXPECT_FLOAT_EQ(Glow(lights, type), 6);
        EXPECT_TRUE(Shine(lights, type));
        EXPECT_EQ(lights.Of(type).Materials[0]->RenderQueue % 10, static_cast<int>(MaterialRenderQueue::Others));
    }
    EXPECT_FLOAT_EQ(Glow(lights, Brake), 1.2f);
    // Not written as !Shine, which would also hold with one of two lights on; here a single one on
    // fails.
    EXPECT_FALSE(std::ranges::any_of(SpotLights(lights, Brake), &Engine::Light::IsEnabled));
    EXPECT_TRUE(lights.Of(LeftFlash).Materials.empty() && lights.Of(None).Lights.empty());

    Send(Params(1, false, false));
    Deliver();
    RunFrame();
    EXPECT_EQ(Glow(lights, HeadLeft) + Glow(lights, Brake), 0);
    EXPECT_FALSE(Shine(lights, HeadRight));
}

TEST_F(ServerLights, OnlyARunningEngineLightsTheBrakeLamps) {
    auto& car = Place<Automobile>(1, Beside);
    const VehicleLights& lights = car.Lights();
    struct Case {
        bool Engine, Braking;
        float Glow;
        bool Shines;
    };
    // One car goes through the cases in order, so each step changes one input: the engine starts
    // with the brake held, then the brake is released.
    for (const Case& c : {Case{false, true, 0, false}, Case{true, true, 6, true}, Case{true, false, 0, false}}) {
        car.SetEngineState(c.Engine);
        car.Physics().BrakeInput = c.Braking ? 1 : 0;
        RunFrame();
        EXPECT_FLOAT_EQ(Glow(lights, Brake), c.Glow) << c.Engine << c.Braking;
        EXPECT_EQ(Shine(lights, Brake), c.Shines) << c.Engine << c.Braking;
        for (const Engine::Light* light : SpotLights(lights, Brake)) {
            // Compares both at once: intensity 2 and range 2.
            if (c.Shines)
                EXPECT_EQ(Vector2(light->Intensity, light->Range), Vector2(2));
        }
    }
}

TEST_F(ServerLights, TheLeftLampsMirrorTheRightOnesAndTheRearOnesFaceBack) {
    auto& car = Place<Automobile>(1, Beside);
    const SceneObject& frames = *car.Object().FindChild("Frames");
    // The names differ only in case. If both found the same child, its x would have to equal -x,
    // which the check for x above 0 excludes.
    for (const auto& [right, left] : {std::pair("HeadLights", "headlights"), std::pair("TailLights", "taillights")}) {
        const SceneObject& a = *frames.FindChild(right);
        const SceneObject& b = *frames.FindChild(left);
        EXPECT_THAT(b.LocalPosition(), IsNear(a.LocalPosition() * Vector3(-1, 1, 1), 1e-5f)) << right;
        EXPECT_GT(a.LocalPosition().x, 0) << right;
    }
    EXPECT_THAT(frames.FindChild("HeadLights")->Forward(), IsNear(car.Object().Forward(), 1e-3f));
    EXPECT_THAT(frames.FindChild("taillights")->Forward(), IsNear(-car.Object().Forward(), 1e-3f));
}

/// Its lights go out while the camera doesn't see it, wherever it has been moved, and come back with their state.
TEST_F(ServerLights, LightsAreCulledWithTheVehicleOfEveryKindThatHasThem) {
    auto& car = Place<Automobile>(1, Beside);
    auto& trailer = Place<WheeledVehicle>(2, {.Model = VehicleIds::Trailer, .Position = {24, 5, 10.3f}});
    car.SetEngineState(true);
    car.Physics().BrakeInput = 1;
    car.Lights().SetEnabled(true);
    // Set once, before the moves, and not repeated, so the last pass shows that the state
    // outlasted the dark one.
    trailer.Lights().SetLightStatus(Brake, LightStatusType::Enabled, 1);
    RunFrame();
    ASSERT_TRUE(Shine(car.Lights(), HeadLeft) && Shine(trailer.Lights(), Brake));

    const SceneObject& eye = Engine::Camera::Main()->Object();
    // Both points are taken before anything moves: 80 units behind the camera, and where the
    // trailer first stood.
    const Vector3 home = trailer.Object().Position(), behind = eye.Position() - eye.Forward() * 80.f;
    for (const auto& [at, shines] : {std::pair(behind, false), std::pair(home, true)}) {
        for (BaseVehicle* vehicle : {static_cast<BaseVehicle*>(&car), static_cast<BaseVehicle*>(&trailer)})
            vehicle->Rigidbody().SetPosition(at + Vector3(0, 2, 0));
        // Two frames leave room for culling that follows the move one frame late.
        RunFrame();
        RunFrame();
        EXPECT_EQ(Shine(car.Lights(), HeadLeft), shines);
        EXPECT_EQ(Shine(car.Lights(), Brake), shines);
        EXPECT_EQ(Shine(trailer.Lights(), Brake), shines);
    }
}

} // namespace
} // namespace Drovik::Vehicles
