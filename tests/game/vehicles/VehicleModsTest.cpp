/*
 * Puts tuning parts and window tints on a car in a running sandbox and checks what ends up on it.
 * A part is asked for through Mods() or by a server message, its model loads while frames pass,
 * and only then does InSlot report it, so the tests wait with RunUntil before they look. Removal
 * through Mods() takes effect at once and is checked without a frame between. The results are read
 * from the object tree under the vehicle and from its materials, and the tint tests reuse the
 * parts to bring in glass of their own.
 */
#include "game/vehicles/parts/VehicleMods.h"

#include "engine/render/Texture.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/paint/VehicleColors.h"
#include "sandbox/content/vehicles/TuningParts.h"
#include "sandbox/content/vehicles/VehicleIds.h"
#include "tests/harness/VehicleTest.h"

namespace Drovik::Vehicles {
namespace {

using namespace Sandbox::TuningParts;
using Engine::SceneObject;
using Slot = VehicleMods::Slot;
using Sandbox::Custom;
using Sandbox::Message;
using Sandbox::Rpc;
using Transform = VehicleModelData::TransformComponentType;

TEST(VehicleModsSlots, ANamesPrefixChoosesItsSlot) {
    // Case counts, so SPL_a finds no slot. Of the skirt names here only the one with wg_r_ goes
    // right, and a bare wg_ falls to the left.
    for (const auto& [name, slot] : {std::pair{"fbmp_a", Slot::FrontBumper},
                                     {"rbmp_a", Slot::RearBumper},
                                     {"exh_a", Slot::Exhaust},
                                     {"wheel_a", Slot::Wheels},
                                     {"bnt_a", Slot::Hood},
                                     {"rf_a", Slot::Roof},
                                     {"spl_a", Slot::Spoiler},
                                     {"wg_r_a", Slot::RightSideSkirt},
                                     {"wg_l_a", Slot::LeftSideSkirt},
                                     {"wg_", Slot::LeftSideSkirt},
                                     {"SPL_a", Slot::None},
                                     {"nto_a", Slot::None},
                                     {"", Slot::None}})
        EXPECT_EQ(VehicleMods::GetComponentSlot(name), slot) << name;
    EXPECT_EQ(VehicleMods::GetParentTypeFromSlot(Slot::RightSideSkirt), Transform::WingRightUpgrade);
    // The part hangs on the chassis and not on the stock bumper, which is hidden while the part is
    // on; below it the part would be hidden too.
    EXPECT_EQ(VehicleMods::GetParentTypeFromSlot(Slot::FrontBumper), Transform::Chassis);
}

/// A saloon, and the tuning parts of the sandbox, put on it as the server would.
class TuningPartsTest : public Testing::VehicleTest {
protected:
    /// Those placed on the vehicle; a part taken off is no longer below it.
    static std::vector<SceneObject*> CopiesOf(const BaseVehicle& vehicle, std::string_view name) {
        std::vector<SceneObject*> copies;
        const_cast<SceneObject&>(vehicle.Object()).ForEachInTree([&](SceneObject& object) {
            // A removed object can stay in the tree until the frame ends. The tests look right
            // after RemoveComponent, so one that is being destroyed must not count.
            if (object.Name() == name && !object.IsBeingDestroyed())
                copies.push_back(&object);
        });
        return copies;
    }

    static SceneObject& Stock(const BaseVehicle& vehicle, Transform type) {
        return *vehicle.ModelData().TransformsMap.at(type);
    }

    void Fit(BaseVehicle& vehicle, int32_t part, Slot slot) {
        vehicle.Mods().AddComponent(part);
        // Waits for the load to finish; a part without a place on the vehicle takes its slot all
        // the same, so this ends for it too.
        RunUntil([&] { return vehicle.Mods().InSlot(slot) == part; });
    }

    // Placed anew for each test under id 1, by which the server messages below address it.
    Automobile& m_Car = Place<Automobile>(1, {.Position = {20, 5, 10.3f}, .FirstColor = 3});
};

TEST_F(TuningPartsTest, PartsTakeTheirSlotsAndReplaceOnlyTheirOwn) {
    Fit(m_Car, RightSkirt, Slot::RightSideSkirt);
    Fit(m_Car, LeftSkirt, Slot::LeftSideSkirt);
    EXPECT_EQ(m_Car.Mods().InSlot(Slot::RightSideSkirt), RightSkirt) << "side by side";
    ASSERT_EQ(CopiesOf(m_Car, "wg_l_skirt").size(), 1u);
    EXPECT_EQ(CopiesOf(m_Car, "wg_l_skirt")[0]->Parent(), &Stock(m_Car, Transform::WingLeftUpgrade));
    EXPECT_LT(Math::Distance(CopiesOf(m_Car, "wg_l_skirt")[0]->Position(),
                             Stock(m_Car, Transform::WingLeftUpgrade).Position()),
              0.001f);

    Fit(m_Car, WingSpoiler, Slot::Spoiler);
    Fit(m_Car, LipSpoiler, Slot::Spoiler);
    EXPECT_FALSE(m_Car.Mods().IsRequested(WingSpoiler));
    EXPECT_TRUE(CopiesOf(m_Car, "spl_wing").empty());
    EXPECT_EQ(CopiesOf(m_Car, "spl_lip").size(), 1u);

    // The paint claims a part's body materials as it does the car's.
    m_Car.Paint().SetFirstColor(126);
    const auto* skirt = CopiesOf(m_Car, "wg_r_skirt").at(0)->GetInChildren<Engine::MeshRenderer>();
    EXPECT_EQ(skirt->MaterialAt(0)->MainColor(), VehicleColors::Get(126));

    m_Car.Mods().RemoveComponent(LipSpoiler);
    m_Car.Mods().RemoveComponent(LipSpoiler);
    EXPECT_TRUE(CopiesOf(m_Car, "spl_lip").empty());
    EXPECT_FALSE(m_Car.Mods().InSlot(Slot::Spoiler));
    EXPECT_EQ(CopiesOf(m_Car, "wg_r_skirt").size(), 1u);
}

TEST_F(TuningPartsTest, OfRequestsThatOverlapTheLatestWins) {
    // Each request is still loading when the next comes, unless its model was at hand already.
    m_Car.Mods().AddComponent(WingSpoiler);
    // Same slot as the wing, so whichever load ends first, the lip has to remain. The front bumper
    // is added, removed and added again, and must end up on the car once although two loads may
    // finish.
    m_Car.Mods().AddComponent(LipSpoiler);
    m_Car.Mods().AddComponent(FrontBumper);
    m_Car.Mods().RemoveComponent(FrontBumper);
    m_Car.Mods().AddComponent(FrontBumper);
    m_Car.Mods().AddComponent(RearBumper);
    m_Car.Mods().RemoveComponent(RearBumper);
    RunUntil([&] { return m_Car.Mods().InSlot(Slot::FrontBumper) && m_Car.Mods().InSlot(Slot::Spoiler); });
    // A further second lets stragglers finish, since a late load could still put back the wing or
    // the rear bumper.
    RunFor(1);
    EXPECT_EQ(m_Car.Mods().InSlot(Slot::Spoiler), LipSpoiler);
    EXPECT_FALSE(m_Car.Mods().IsRequested(WingSpoiler)) << "given up, or displaced once the lip was there";
    EXPECT_TRUE(CopiesOf(m_Car, "spl_wing").empty());
    EXPECT_EQ(CopiesOf(m_Car, "fbmp_sport").size(), 1u) << "the last add, once";
    EXPECT_FALSE(m_Car.Mods().IsRequested(RearBumper));
    EXPECT_TRUE(CopiesOf(m_Car, "rbmp_sport").empty());
    EXPECT_FALSE(Stock(m_Car, Transform::FrontBumper).IsActiveSelf());
    EXPECT_TRUE(Stock(m_Car, Transform::RearBumper).IsActiveSelf());
}

TEST_F(TuningPartsTest, WheelsReplaceTheStockTyresUntilTakenOff) {
    Fit(m_Car, TwinExhaust, Slot::Exhaust);
    Fit(m_Car, StarWheels, Slot::Wheels);
    const std::vector<SceneObject*> wheels = CopiesOf(m_Car, "wheel_star");
    ASSERT_EQ(wheels.size(), 4u);
    for (SceneObject* wheel : wheels) {
        SceneObject& hub = *wheel->Parent();
        const auto* tyre = hub.FindChild("Tyre");
        ASSERT_TRUE(tyre);
        EXPECT_FALSE(tyre->IsActiveSelf()) << hub.Name();
        // The part is 0.7 m across, the saloon's tyres 0.66 m, both a little less between their facets.
        EXPECT_NEAR(wheel->LocalScale().y, 0.66f / 0.7f, 0.04f);
    }
    EXPECT_FALSE(Stock(m_Car, Transform::ExhaustGood).IsActiveSelf());

    m_Car.Mods().RemoveComponent(StarWheels);
    EXPECT_TRUE(CopiesOf(m_Car, "wheel_star").empty());
    for (SceneObject* hub : {&Stock(m_Car, Transform::LeftFrontWheel), &Stock(m_Car, Transform::RightBackWheel)})
        EXPECT_TRUE(hub->FindChild("Tyre")->IsActiveSelf());
    EXPECT_EQ(CopiesOf(m_Car, "exh_twin").size(), 1u) << "the other slots stay";
    EXPECT_FALSE(Stock(m_Car, Transform::ExhaustGood).IsActiveSelf());
}

TEST_F(TuningPartsTest, APartWithNowhereToGoIsKeptUnseenAndTheRestStillFit) {
    auto& truck = Place<Automobile>(2, {Sandbox::VehicleIds::Truck, {-20, 5, 10.3f}});
    ASSERT_FALSE(truck.ModelData().TransformsMap.contains(Transform::ExhaustGood));
    ASSERT_FALSE(truck.ModelData().TransformsMap.contains(Transform::SpoilerUpgrade));
    Fit(truck, TwinExhaust, Slot::Exhaust);
    Fit(truck, WingSpoiler, Slot::Spoiler);
    Fit(truck, FrontBumper, Slot::FrontBumper);
    EXPECT_TRUE(CopiesOf(truck, "exh_twin").empty());
    EXPECT_TRUE(CopiesOf(truck, "spl_wing").empty());
    EXPECT_EQ(CopiesOf(truck, "fbmp_sport").size(), 1u);
    EXPECT_FALSE(Stock(truck, Transform::FrontBumper).IsActiveSelf());
    truck.Mods().RemoveComponent(TwinExhaust);
    EXPECT_FALSE(truck.Mods().IsRequested(TwinExhaust));
}

TEST_F(TuningPartsTest, UnknownAndUnloadablePartsLeaveTheCarAsItWas) {
    Fit(m_Car, WingSpoiler, Slot::Spoiler);
    // With no definition for the id the request is refused at once, so no frame is needed before
    // the checks.
    m_Car.Mods().AddComponent(12345);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("12345")));
    EXPECT_FALSE(m_Car.Mods().IsRequested(12345));

    constexpr int Broken = 1999;
    // This one has a definition but its model cannot be loaded, which shows only once the load has
    // ended.
    auto definition = std::make_unique<VehicleModsDefinition>();
    definition->Name = "spl_missing";
    definition->ModelAssetPath = "Assets/Models/Vehicles/Upgrades/spl_missing.glb";
    DefinitionDatabase::Add(Broken, std::move(definition));
    m_Car.Mods().AddComponent(Broken);
    RunUntil([&] { return !m_Car.Mods().IsRequested(Broken); });
    EXPECT_THAT(TakeProblems(), testing::Contains(testing::HasSubstr("spl_missing")));
    // The broken part's name also begins with spl_, so it aimed at the slot the wing holds. The
    // wing may only make way once a new part has loaded.
    EXPECT_EQ(m_Car.Mods().InSlot(Slot::Spoiler), WingSpoiler);
    EXPECT_EQ(CopiesOf(m_Car, "spl_wing").size(), 1u);
}

TEST_F(TuningPartsTest, ARemovedVehicleGivesBackWhatItsPartsHeld) {
    // Fitted first, so that the hood scoop's model is already loaded. The same part on the second
    // car then adds no asset, and the count rises by 1 for the roof scoop alone.
    Fit(m_Car, HoodScoop, Slot::Hood);
    auto& other = Place<Automobile>(2, {.Position = {-20, 5, 10.3f}});
    const size_t assets = Engine::LiveAssetCount();
    other.Mods().AddComponent(HoodScoop);
    other.Mods().AddComponent(RoofScoop); // still loading
    EXPECT_EQ(Engine::LiveAssetCount(), assets + 1);
    VehiclesPool::Remove(2);
    EXPECT_EQ(Engine::LiveAssetCount(), assets) << "at once, while the vehicle waits for the end of the frame";
    // Lets the abandoned roof scoop load run out with its vehicle gone, and shows that the first
    // car still holds the shared hood scoop.
    RunFor(1);
    EXPECT_EQ(m_Car.Mods().InSlot(Slot::Hood), HoodScoop);
}

TEST_F(TuningPartsTest, TheServersMessagesPutPartsOnAndTakeThemOff) {
    // After the vehicle and the part comes a flag: 0 puts the part on, 1 takes it off.
    Send(Message(Custom::SetVehicleComponent).I32(1).I32(WingSpoiler).I32(0));
    Send(Message(Rpc::ScmEvent).U16(0).U32(2).I32(1).I32(HoodScoop).I32(0));
    RunUntil([&] { return m_Car.Mods().InSlot(Slot::Spoiler) && m_Car.Mods().InSlot(Slot::Hood); });
    Send(Message(Rpc::RemoveVehicleComponent).U16(1).U16(WingSpoiler));
    Send(Message(Custom::SetVehicleComponent).I32(1).I32(HoodScoop).I32(1));
    // For a vehicle yet to come, the part waits for it.
    Send(Message(Custom::SetVehicleComponent).I32(3).I32(LipSpoiler).I32(0));
    Deliver();
    RunFor(0.5f);
    EXPECT_FALSE(m_Car.Mods().InSlot(Slot::Spoiler));
    EXPECT_FALSE(m_Car.Mods().InSlot(Slot::Hood));
    // The vehicle comes after the message was delivered, so the part can only have come from what
    // was kept for it.
    auto& late = Place<Automobile>(3, {.Position = {-20, 5, 10.3f}});
    RunUntil([&] { return late.Mods().InSlot(Slot::Spoiler) == LipSpoiler; });
}

/// The glass of the saloon's windscreen and of its side windows, with the roof scoop's pane among the side windows.
class WindowTintTest : public TuningPartsTest {
protected:
    static Color PixelOf(const Engine::Material& material) {
        const auto pixel = material.MainTexture()->Levels().front().Pixels.at(0);
        return Color(pixel) / 255.f;
    }
};

TEST_F(WindowTintTest, ATintColoursTheGroupsGlassAndAResetGivesBackItsOwnLook) {
    VehicleWindows& windows = m_Car.Windows();
    const auto screens = windows.Materials(WindowType::Windshield);
    ASSERT_FALSE(screens.empty());
    const auto ownTexture = screens[0]->MainTexture();
    const Color ownColor = screens[0]->MainColor();

    // Two tints in a row: the second must not take the first one's look for the car's own, which
    // the reset has to give back.
    windows.SetColor(WindowType::Windshield, {0.2f, 0.6f, 0.2f, 0.9f});
    windows.SetColor(WindowType::Windshield, {1, 0, 0, 0.5f});
    for (const auto& glass : screens) {
        EXPECT_EQ(glass->MainTexture()->Size(), glm::ivec2(1, 1));
        // The texture's single pixel holds half the colour, and the alpha goes to the main colour
        // instead. Full red, 255, gives 128 whatever the alpha is; the blue tint below gives 128
        // too, at an alpha of 200.
        EXPECT_EQ(PixelOf(*glass), Color(128, 0, 0, 255) / 255.f);
        EXPECT_EQ(glass->MainColor(), Color(1, 1, 1, 0.5f));
    }
    EXPECT_EQ(windows.Materials(WindowType::FrontSide)[0]->MainColor(), ownColor) << "only the windscreen";

    windows.SetDefaultColor(WindowType::Windshield);
    windows.SetDefaultColor(WindowType::Windshield);
    EXPECT_EQ(screens[0]->MainTexture(), ownTexture) << "the car's own, not the first tint";
    EXPECT_EQ(screens[0]->MainColor(), ownColor);

    // No window group has the value 7, so the tint has nowhere to go and must be ignored.
    windows.SetColor(static_cast<WindowType>(7), {1, 0, 0, 1});
    EXPECT_TRUE(windows.Materials(static_cast<WindowType>(7)).empty());
    EXPECT_FALSE(windows.IsTinted(WindowType::Back));
}

TEST_F(WindowTintTest, APartsGlassTakesTheTintAndLeavesWithThePart) {
    VehicleWindows& windows = m_Car.Windows();
    const size_t panes = windows.Materials(WindowType::FrontSide).size();
    const Color ownColor = windows.Materials(WindowType::FrontSide)[0]->MainColor();
    // The second number chooses the group, 1 being FrontSide, and the four bytes are red, green,
    // blue and alpha.
    Send(Message(Custom::SetVehicleWindowColor).I32(1).I32(1).U8(0).U8(0).U8(255).U8(200));
    RunUntil([&] { return windows.IsTinted(WindowType::FrontSide); });
    // Fitted after the tint, so the part's pane has to take a tint that is already in force.
    Fit(m_Car, RoofScoop, Slot::Roof);
    const auto sides = windows.Materials(WindowType::FrontSide);
    ASSERT_EQ(sides.size(), panes + 1);
    EXPECT_EQ(PixelOf(*sides.back()), Color(0, 0, 128, 255) / 255.f);
    EXPECT_NEAR(sides.back()->MainColor().a, 200 / 255.f, 1e-6f);

    m_Car.Mods().RemoveComponent(RoofScoop);
    EXPECT_EQ(windows.Materials(WindowType::FrontSide).size(), panes);
    Send(Message(Custom::ResetVehicleWindowColor).I32(1).I32(1));
    RunUntil([&] { return !windows.IsTinted(WindowType::FrontSide); });
    EXPECT_EQ(windows.Materials(WindowType::FrontSide)[0]->MainColor(), ownColor);
}

} // namespace
} // namespace Drovik::Vehicles
