/*
 * Puts vehicles into a running client by way of server messages and checks what becomes of them:
 * placing, looks, top speed, refusals, paint jobs and towing. Tests send messages or page posts,
 * let them arrive through Place, Deliver or a Run call, and only then read the vehicle. Several
 * send messages in an awkward order on purpose, so the order of the lines is part of what is
 * tested. Positions sent are in the server's axes, with height last, while those read back have
 * height in y.
 */
#include "game/vehicles/VehiclesPool.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/paint/VehicleColors.h"
#include "game/vehicles/parts/LicensePlate.h"
#include "game/vehicles/parts/VehicleMods.h"
#include "game/vehicles/parts/VehicleWindows.h"
#include "sandbox/content/vehicles/TuningParts.h"
#include "sandbox/server/rules/Rules.h"
#include "tests/harness/VehicleTest.h"

namespace Drovik::Vehicles {
namespace {

using namespace Sandbox;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::IsNear;
using ServerVehicles = Testing::VehicleTest;

// Reads the renderer's slot anew on each call, so it shows a material that has been swapped since.
// Expects the model to have a FirstColor visual with at least one material.
const Engine::Material& PaintOf(const BaseVehicle& vehicle) {
    const auto& visuals = vehicle.ModelData().Visuals;
    using Visual = VehicleModelData::VisualComponentData;
    const MaterialSlot& slot =
        std::ranges::find(visuals, VehicleModelData::VisualComponentType::FirstColor, &Visual::Type)->Materials.at(0);
    return *slot.Renderer->MaterialAt(slot.Index);
}

// Counts the joints themselves, since a vehicle may report no trailer and still hold a joint left
// from one.
size_t JointCount(const BaseVehicle& vehicle) {
    return vehicle.Object().GetAllInChildren<Engine::BallJoint>().size();
}

TEST_F(ServerVehicles, ACarStandsWhereItWasPutWithItsSeatsAndTheSwitchesThatCameFirst) {
    // Sent before vehicle 1 exists, so the switches must be kept until it does. The ones in first,
    // fourth and fifth place are the engine, the door locks and the bonnet.
    Send(Message(Rpc::SetVehicleParamsEx).U16(1).U8(1).U8(0).U8(0).U8(1).U8(1).U8(0));
    auto& car = Place<Automobile>(1, {.Position = {20, 5, 10.3f}, .Angle = 90, .FirstColor = 3});
    RunFor(3);
    EXPECT_THAT(car.Object().Position(), IsNear(Vector3(20, 10.75f, 5), 0.1f));
    // Angles run anticlockwise from north, so 90 faces west.
    EXPECT_THAT(car.Object().Forward(), IsNear(-Math::Right, 0.02f));
    EXPECT_TRUE(car.EngineState() && car.IsDoorsLocked && car.Physics().IsGrounded());
    EXPECT_THAT(car.Bonnet->OpenAngle(), testing::AllOf(testing::Gt(45), testing::Lt(71)));
    for (const auto& [index, seat] : car.Seats) {
        EXPECT_EQ(seat->Side(), index % 2 ? VehiclePartSide::Right : VehiclePartSide::Left);
        EXPECT_EQ(seat->Door, car.Doors.at(index));
    }

    // Zeros counts bits: 6 * 8 clears all six one-byte switches sent above.
    Send(Message(Rpc::SetVehicleParamsEx).U16(1).Zeros(6 * 8));
    RunUntil([&] { return !car.Bonnet->IsOpen(); });
    EXPECT_TRUE(car.Physics().AttachedRigidbodies.empty());
    RunUntil([&] { return car.Physics().IsSleeping(); });
}

TEST_F(ServerVehicles, ItsLooksMayComeBeforeItAndAreAllApplied) {
    constexpr uint32_t Green = 0x00FF0080;
    Vehicle dressed{.Position = {20, 5, 10.3f}};
    dressed.Looks = {.LicensePlate = VehicleLooks::Plate{static_cast<int32_t>(LicensePlateType::Taxi), "Т001АХ", "77"},
                     .Parts = {TuningParts::WingSpoiler},
                     .Tint = Green};
    Send(Rules::InitVehicle(2, dressed));
    auto& car = Place<Automobile>(2, dressed);

    // The plate's material may come later than the car, so it is waited for.
    RunUntil([&] { return car.Object().Get<Parts::LicensePlate>()->PlateMaterial() != nullptr; });
    EXPECT_EQ(car.Object().Get<Parts::LicensePlate>()->Type(), LicensePlateType::Taxi);
    for (const WindowType window : {WindowType::Windshield, WindowType::FrontSide, WindowType::Back})
        EXPECT_TRUE(car.Windows().IsTinted(window));
    // Checks only that the part was asked for, not that its model has arrived.
    EXPECT_TRUE(car.Mods().IsRequested(TuningParts::WingSpoiler));
}

TEST_F(ServerVehicles, EachKindReachesItsHandlingsTopSpeed) {
    // Far above the town, on a runway of its own.
    Testing::AddBox({0, 499, 0}, {200, 2, 14000});
    std::vector<Automobile*> cars;
    // The model number doubles as the vehicle's id and sets its lane: 400, 401 and 402 stand at x
    // = 0, 20 and 40.
    for (const int model : {400, 401, 402})
        cars.push_back(&Place<Automobile>(model, {model, {20.f * static_cast<float>(model - 400), 0, 500.5f}}));
    for (Automobile* car : cars)
        car->Physics().ThrottleInput = 1;
    // The cars start halfway along the 14000 m runway. Even at 200 km/h, about 55.6 m/s, 70 s
    // takes them some 3900 m of the 7000 m ahead.
    RunFor(70, 0.06f);
    for (const Automobile* car : cars)
        EXPECT_NEAR(car->Speed() * 3.6f, car->Handling().MaxSpeedForward, 2) << car->Object().Name();
}

TEST_F(ServerVehicles, OneRemovedWhileItLoadsLeavesNothingAndBadOnesAreRefused) {
    Send(Rules::VehicleAdd(1, {}));
    // The engine is switched on for a vehicle that is removed before it is ever shown. The truck
    // that takes over id 1 must not inherit this.
    Send(Message(Rpc::SetVehicleParamsEx).U16(1).U8(1).Zeros(5 * 8));
    Send(Message(Rpc::WorldVehicleRemove).U16(1));
    const auto& truck = Place<Automobile>(1, {402, {20, 0, 10.3f}});
    EXPECT_FALSE(truck.EngineState());

    Send(Rules::VehicleAdd(1, {}));
    Send(Rules::VehicleAdd(2, {77777}));
    Send(Rules::VehicleAdd(3, {400, {NAN, 0, 0}}));
    // 140 zero bytes are enough to be read through, so the zero mass is what gets refused; the 20
    // below run out first.
    Send(Message(Custom::SetVehicleHandling).I32(1).Zeros(140 * 8));
    Send(Message(Custom::SetVehicleHandling).I32(1).Zeros(20 * 8));
    Deliver();
    EXPECT_THAT(TakeProblems(),
                ElementsAre(HasSubstr("already"), "Vehicle model not found: 77777", HasSubstr("outside"),
                            HasSubstr("its mass is out of range"), HasSubstr("cut short")));
    // The second add of id 1 neither replaced the truck nor, with the refused handlings, changed
    // its mass.
    EXPECT_EQ(VehiclesPool::Get(1), &truck);
    EXPECT_EQ(truck.Handling().Mass, 5500);
}

TEST_F(ServerVehicles, TheLastPaintJobWinsAndAResetRestoresTheOriginal) {
    // Both cars are of one model, so the second shows whether a paint job leaks into a shared
    // material.
    const BaseVehicle &car = Place(1, {400, {20, 0, 10.3f}, 0, 3}), &other = Place(2, {400, {30, 0, 10.3f}, 0, 6});
    const auto original = PaintOf(car).MainTexture();
    const auto ask = [&](const char* name) {
        Page().Post(ToText({{"type", "setVehiclePaintJob"}, {"id", 1}, {"section", "Stripes"}, {"name", name}}));
    };
    ask("Blue");
    ask("Yellow");
    const auto yellow = Engine::Asset<Engine::Texture>::Load("Assets/Textures/Vehicle Paints/Stripes/Yellow.png");
    // The null check keeps a texture that is still loading from matching a car without one.
    RunUntil([&] { return yellow.Get() && PaintOf(car).MainTexture().get() == yellow.Get(); });
    // Forces the earlier request's texture to finish last, then gives it time to overwrite Yellow
    // wrongly.
    Engine::Asset<Engine::Texture>::Load("Assets/Textures/Vehicle Paints/Stripes/Blue.png").Complete();
    RunFor(0.1f);
    EXPECT_EQ(PaintOf(car).MainTexture().get(), yellow.Get());
    EXPECT_EQ(PaintOf(other).MainColor(), VehicleColors::Get(6));

    ask("../Stripes/Blue");
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("no catalogue")));
    ask("Blue");
    // Follows a request for Blue at once, so that paint must not turn up after the reset. The
    // event then recolours the car to 126, whose colour is expected below.
    Page().Post(R"({"type": "resetVehiclePaintJob", "id": 1})");
    Send(Message(Rpc::ScmEvent).U16(0).U32(3).I32(1).I32(126).I32(0));
    Deliver();
    EXPECT_EQ(PaintOf(car).MainTexture(), original);
    EXPECT_EQ(PaintOf(car).MainColor(), Color(236, 106, 174, 255) / 255.f);
}

TEST_F(ServerVehicles, ATruckPullsItsTrailerRoundATightBendUntilEitherGoes) {
    auto& truck = Place<Automobile>(1, {402, {0, -20, 10.3f}});
    // Held by Ref because the trailer is destroyed below, and the Ref then tests as empty.
    const Engine::Ref<Trailer> trailer = Place<Trailer>(2, {403, {30, 20, 10.3f}, 170});
    const float ownLength = truck.Length();
    Send(Message(Rpc::AttachTrailerToVehicle).U16(2).U16(1));
    Deliver();
    truck.Physics().ThrottleInput = 0.4f;
    truck.Physics().SteerInput = 0.5f;
    RunFor(8);
    ASSERT_EQ(truck.Trailer(), trailer.Get());
    EXPECT_GT(truck.Length(), ownLength);
    EXPECT_GT(trailer->Speed(), 1);
    // An upward y of 0.98 allows a lean of about 11 degrees.
    EXPECT_GT(trailer->Object().Up().y, 0.98f);
    EXPECT_GT(Math::Angle(truck.Object().Forward(), trailer->Object().Forward()), 10);
    EXPECT_THAT(trailer->Object().GetInChildren<Hookup>()->Object().Position(),
                IsNear(truck.Object().GetInChildren<TruckSaddle>()->Object().Position(), 0.1f));

    Send(Message(Rpc::WorldVehicleRemove).U16(2));
    RunUntil([&] { return !trailer; });
    EXPECT_EQ(truck.Length(), ownLength);
    EXPECT_EQ(JointCount(truck), 0);
}

TEST_F(ServerVehicles, TowingNeverFormsACycleNorLeavesAStrayJoint) {
    std::vector<Automobile*> cars;
    for (VehicleId id = 0; id < 3; ++id)
        cars.push_back(&Place<Automobile>(id, {400, {20, -6.f * id, 10.3f}}));
    // Pairs are towed, then towing. Car 0 can't tow itself; it takes 2, then 1 in its place, and
    // the repeat changes nothing. Car 1 takes 2, and 2 towing 0 would close the ring, so the chain
    // ends as 0, 1, 2.
    for (const auto& [towed, car] : {std::pair(0, 0), {2, 0}, {1, 0}, {1, 0}, {2, 1}, {0, 2}})
        Send(Message(Rpc::AttachTrailerToVehicle).U16(towed).U16(car));
    Deliver();
    RunFrame();
    EXPECT_TRUE(cars[0]->Trailer() == cars[1] && cars[1]->Trailer() == cars[2] && !cars[2]->Trailer());
    EXPECT_THAT(cars, testing::Each(testing::ResultOf([](auto* car) { return JointCount(*car); }, testing::Le(1))));

    // Removing the middle car must free both neighbours, the one towing it and the one it towed.
    VehiclesPool::Remove(1);
    RunFrame();
    EXPECT_TRUE(!cars[0]->Trailer() && !cars[2]->AttachedTo && JointCount(*cars[0]) == 0);
}

} // namespace
} // namespace Drovik::Vehicles
