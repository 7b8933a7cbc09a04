/*
 * Plays fights through the player's abilities: aiming, firing, reloading, blows, death, and how
 * they give way to each other and to driving. FightOn holds the shared helpers and is laid over a
 * harness without a window or over one that draws, which the photographs need. A test puts a
 * weapon in hand with Hold or Arm, writes the mouse buttons, lets frames run, and reads which
 * abilities are active. A button stays down until it is written again, so a press lasts through
 * the frames until its release.
 */
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/data/items/ItemsData.h"
#include "game/players/Weapon.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/abilities/Death.h"
#include "game/players/abilities/Drive.h"
#include "game/players/abilities/Fire.h"
#include "game/players/abilities/Melee.h"
#include "game/players/abilities/Moving.h"
#include "game/players/abilities/Reload.h"
#include "game/players/abilities/TakeDamage.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "game/vehicles/VehiclesPool.h"
#include "tests/harness/PlayTest.h"
#include "tests/support/Obstacles.h"

namespace Drovik::Players {
namespace {

using namespace testing;

constexpr std::string_view AimButton = "<Mouse>/rightButton", TriggerButton = "<Mouse>/leftButton";

// The id has to name a weapon: the cast gives null for other items, and the result is
// dereferenced.
const WeaponInfo& Item(std::string_view id) {
    return *dynamic_cast<const WeaponInfo*>(ItemsData::Info(id));
}

// Only the Camera type picks the camera; any other type gets the DesertEagle.
const WeaponInfo& Gun(WeaponUseType type = WeaponUseType::InstantHit) {
    return Item(type == WeaponUseType::Camera ? "Camera" : "DesertEagle");
}

// The using lines are needed because the base depends on the template argument, and its members
// wouldn't be found by their bare names. The inherited constructors let a derived fixture pass a
// picture size.
template <class Base>
class FightOn : public Base {
protected:
    using Base::Base;
    using Base::Me;
    using Base::RunFor;
    using Base::RunFrame;

    static Character& Body() { return *Me().Controller(); }
    template <class T>
    static T& The() {
        // For an ability that the character has, active or not; whether it runs is asked with Is.
        return *Body().GetAbility<T>();
    }
    template <class T>
    static bool Is() {
        return Body().IsAbilityTypeActive<T>();
    }
    static void Press(std::string_view button, bool pressed) { Engine::Input::Write(button, pressed ? 1.f : 0.f); }

    /// Only that weapon in hand, and the fists.
    void Hold(const WeaponInfo& item, int count) {
        // The old weapons go first, so that the new one isn't just added beside them. The frame
        // lets the change take effect.
        Me().Items.RemoveWeapons();
        Me().Items.Add(item, count);
        RunFrame();
    }

    /// Puts the gun in hand with so many rounds, of which `clip` are loaded.
    Weapon& Arm(int rounds, int clip, WeaponUseType type = WeaponUseType::InstantHit) {
        Hold(Gun(type), rounds);
        RunFrame();
        Weapon& weapon = *Me().Weapon();
        // Set last, on the weapon that is now in hand. `rounds` includes these: Arm(10, 3) leaves
        // 7 in reserve.
        weapon.AmmoInClip = clip;
        return weapon;
    }

    void Aim() {
        Press(AimButton, true);
        RunFor(0.3f);
    }

    // The angle between the solver's axis, turned into the world, and the line from the aimed
    // transform to the target. It is 0 when the gun points exactly there.
    static float AimError() {
        const Engine::AimIK& solver = *The<Aiming>().AimSolver();
        const Engine::SceneObject& aimed = *solver.AimedTransform;
        return Math::Angle(aimed.Rotation() * solver.Axis, The<Aiming>().Target - aimed.Position());
    }
};

class Fight : public FightOn<Testing::PlayTest> {
protected:
    void SetUp() override { LaunchAndSpawn(); }
};

TEST_F(Fight, AimingBendsTheSpineTowardsTheTargetWhileTheKeyIsHeld) {
    Arm(30, 10);
    Aim();
    ASSERT_TRUE(Is<Aiming>());
    EXPECT_TRUE(The<Aiming>().AimSolver()->IsEnabled());
    // Aiming takes the place of Moving, which must come back once the button is let go.
    EXPECT_FALSE(Is<Moving>());
    EXPECT_LT(AimError(), 5);
    EXPECT_EQ(Game::MainCamera().Distance, 1.5f);
    // Exactly one call: the page is told when the aim changes, not in each frame.
    EXPECT_EQ(Page().CountScripts("interface('Hud').setAim(true)"), 1);

    Press(AimButton, false);
    RunFor(0.3f);
    EXPECT_FALSE(Is<Aiming>() || The<Aiming>().AimSolver()->IsEnabled());
    EXPECT_TRUE(Is<Moving>());
    EXPECT_EQ(Page().CountScripts("interface('Hud').setAim(false)"), 1);
}

TEST_F(Fight, AHeldTriggerFiresWithTheDelayAndReloadsAnEmptyClip) {
    Weapon& weapon = Arm(10, 3);
    Aim();
    Press(TriggerButton, true);
    std::vector<double> shots;
    // Ends when the empty clip starts a reload; the limit is for a reload that never comes.
    for (int frame = 0; frame < 200 && !Is<Reload>(); ++frame) {
        const int before = weapon.AmmoInClip;
        RunFrame();
        // A shot is noticed by the clip going down within a frame, so its time is right to about
        // one frame.
        if (weapon.AmmoInClip < before)
            shots.push_back(Engine::Time::Now());
    }
    Press(TriggerButton, false);
    ASSERT_THAT(shots, SizeIs(3));
    EXPECT_TRUE(Is<Reload>() && !Is<Fire>());
    // The next shot waits for the firing clip to end and then for the weapon's delay. Three frames
    // of slack cover the steps between.
    const float clip = Gun().GetAnimation("Fire")->Length();
    for (size_t shot = 1; shot < shots.size(); ++shot)
        EXPECT_NEAR(shots[shot] - shots[shot - 1], clip + Gun().ShotDelay, 3 * FrameTime) << shot;

    RunUntil([] { return !Is<Reload>(); });
    // Three of the ten rounds were fired, and the other 7 fit into the clip.
    EXPECT_EQ(weapon.AmmoInClip, 7);
    // The aim button was never let go, so the aim outlasts the reload.
    EXPECT_TRUE(Is<Aiming>());
}

// With nothing in reserve the run has to end by itself, although the trigger is still held.
TEST_F(Fight, TheLastRoundWithoutReserveEndsTheRunWithoutAReload) {
    Arm(1, 1);
    Aim();
    Press(TriggerButton, true);
    RunFor(1.5f);
    EXPECT_FALSE(Is<Fire>() || Is<Reload>());
    EXPECT_EQ(Me().Items.Count(Gun()), 0);
}

TEST_F(Fight, AReloadCutShortStillLoadsAnEmptyClip) {
    Weapon& weapon = Arm(10, 0);
    ASSERT_TRUE(Body().StartAbility<Reload>());
    RunFrame();
    ASSERT_TRUE(Is<Reload>());
    // Stops the reload one frame after it began, long before its clip could end, and the rounds
    // must be loaded all the same.
    Body().TryStopAbility(The<Reload>(), true);
    EXPECT_EQ(weapon.AmmoInClip, 7); // a whole clip
}

TEST_F(Fight, FireAndReloadStopCleanlyWithoutAWeaponModel) {
    // Bare fists: neither starts, however the trigger is pulled.
    Me().Items.RemoveWeapons();
    Press(TriggerButton, true);
    RunFor(0.5f);
    EXPECT_FALSE(Is<Fire>() || Body().StartAbility<Reload>());
    Press(TriggerButton, false);
    // The trigger may have begun a stance with the fists, which lasts two seconds and has to be
    // over before the gun is tried.
    RunFor(2.5f);

    // A gun whose model goes in the middle of a shot.
    Arm(10, 5);
    Aim();
    Press(TriggerButton, true);
    RunUntil([] { return Is<Fire>(); });
    // The shot is under way and must end without touching the model that is gone.
    Me().Weapon()->Object().Destroy();
    RunFor(0.5f);
    EXPECT_FALSE(Is<Fire>());
}

TEST_F(Fight, AnObstacleWithinAMetreTurnsTheTriggerIntoOneButtBlow) {
    // At 0.7 ahead the victim is within the metre that blocks the aim, so the solver stays off.
    RemotePlayer& victim = AddOther(MyPosition() + Vector3(0, 0, 0.7f));
    Arm(10, 5);
    Aim();
    ASSERT_TRUE(The<Aiming>().IsBlocked);
    EXPECT_FALSE(The<Aiming>().AimSolver()->IsEnabled());
    Press(TriggerButton, true);
    RunUntil([] { return Is<Fire>(); });
    // Let go as soon as the run begins, so that only one blow follows.
    Press(TriggerButton, false);
    ASSERT_EQ(The<Fire>().FireState, FireState::ButtKick);
    ASSERT_TRUE(Body().CurrentBlow() && Body().CurrentBlow()->Type == Blow::Kind::ButtKick);

    // The forearm goes through the victim's trunk for the whole blow, which lands in it once.
    Engine::SceneObject& model = Body().Model();
    const Vector3 spine = victim.Controller()->BoneTransform(Bone::UpperSpine)->Position();
    bool landed = false, reacted = false;
    for (int frame = 0; Is<Fire>(); ++frame) {
        ASSERT_LT(frame, 200);
        // Moving the model by the difference brings the forearm exactly onto the spine: arm +
        // (spine - arm). It is done anew each frame, because the animation moves the arm.
        const Vector3 arm = Body().BoneTransform(Bone::RightLowerArm)->Position();
        model.SetPosition(model.Position() + spine - arm);
        RunFrame();
        // Gathered over the frames, since the blow is null again once the run is over.
        landed |= Body().CurrentBlow() && Body().CurrentBlow()->HasBeenHit;
        reacted |= victim.Controller()->IsAbilityTypeActive<TakeDamage>();
    }
    model.SetLocalPosition({});
    EXPECT_TRUE(landed && reacted);
    EXPECT_EQ(Body().CurrentBlow(), nullptr);
    // A blow with the butt costs no round.
    EXPECT_EQ(Me().Weapon()->AmmoInClip, 5);
}

TEST_F(Fight, AWeaponChangeWhileAimingTheCameraGivesTheViewAndTheBodyBack) {
    Arm(10, 10, WeaponUseType::Camera);
    // Counts the renderers that are switched on, the held item's included.
    const auto shown = [] {
        return std::ranges::count_if(Me().Object().GetAllInChildren<Engine::MeshRenderer>(),
                                     &Engine::MeshRenderer::IsEnabled);
    };
    const auto renderers = shown();
    Aim();
    ASSERT_TRUE(Is<Aiming>());
    // The view goes through the camera in hand, so the body has to be out of the picture.
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(Game::MainCamera().Distance, -0.15f);
    // Scrolls beyond the end of the zoom. Only 5000 of the 9000 count, which gives 45 - 5000 /
    // 150, about 11.67.
    Engine::Input::Write("<Mouse>/scroll/y", 9000.f);
    RunFrame();
    // Back to zero, or the next frames would go on scrolling.
    Engine::Input::Write("<Mouse>/scroll/y", 0.f);
    RunFrame();
    EXPECT_NEAR(Game::MainCamera().FieldOfView, 45 - 5000.f / 150, 0.01f);

    // The aim button is still down here; the change of weapon alone has to undo the zoom, the
    // offset and the hiding.
    Me().Items.SetActiveWeapon("Fist");
    RunFrame();
    EXPECT_FALSE(The<Aiming>().AimSolver()->IsEnabled());
    EXPECT_EQ(Game::MainCamera().FieldOfView, MainCamera::DefaultFieldOfView);
    EXPECT_EQ(Game::MainCamera().TargetLocalOffset, Vector3(0));
    EXPECT_NE(Game::MainCamera().Distance, -0.15f);
    EXPECT_GE(shown(), renderers - 1); // all but the camera's model, which went with it
    EXPECT_EQ(Page().CountScripts("interface('Hud').setAim(false)"), 1);
}

// The shot itself still goes through and uses up a picture. Exactly one problem is reported, and
// the page gets no photograph to show.
TEST_F(Fight, WithoutAWindowThereIsNoPhotographToShow) {
    Arm(10, 10, WeaponUseType::Camera);
    Aim();
    Press(TriggerButton, true);
    RunUntil([] { return Me().Weapon()->AmmoInClip < 10; });
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("No photograph")));
    EXPECT_EQ(Page().CountScripts("window.onTakePhoto"), 0);
}

TEST_F(Fight, DeathWhileFiringEndsTheShotsAndNothingStopsIt) {
    Arm(30, 30);
    Aim();
    Press(TriggerButton, true);
    RunUntil([] { return Is<Fire>(); });
    Me().SetHealth(0);
    RunFor(1);
    EXPECT_TRUE(Is<Death>());
    // The trigger is still held, and neither it nor a direct start may replace Death.
    EXPECT_FALSE(Is<Fire>() || Body().StartAbility<Reload>());
    Press(TriggerButton, false);
}

TEST_F(Fight, NeitherReloadNorMeleeCutsDeathShort) {
    Hold(Item("Bat"), 1);
    Press(TriggerButton, true);
    RunUntil([] { return Is<Melee>(); });
    Me().SetHealth(0);
    RunFor(0.5f);
    ASSERT_TRUE(Is<Death>());
    Press(TriggerButton, false);
    RunFor(2.5f); // the stance ends
    // A fresh press after the stance is over, so a blow seen now could not be left from the first
    // one.
    Press(TriggerButton, true);
    RunFor(0.3f);
    EXPECT_FALSE(Is<Melee>() || Body().StartAbility<Reload>());
    EXPECT_TRUE(Is<Death>());
}

TEST_F(Fight, BlowsInQuickSuccessionRunThroughTheComboAndALateOneBeginsIt) {
    Hold(Item("Bat"), 1);
    // Waits for the blow before to end, then `wait` seconds more, and gives one short press.
    // Returns the step of the combo that the press began.
    const auto strike = [this](float wait) {
        RunUntil([] { return The<Melee>().MeleeState == MeleeState::Moving; });
        RunFor(wait);
        Press(TriggerButton, true);
        RunFrame();
        Press(TriggerButton, false);
        RunFrame();
        EXPECT_EQ(The<Melee>().MeleeState, MeleeState::Attack);
        return The<Melee>().AnimationIndex;
    };
    Press(TriggerButton, true);
    RunUntil([] { return Is<Melee>(); });
    Press(TriggerButton, false);
    EXPECT_EQ(The<Melee>().AnimationIndex, 0u);
    std::vector<size_t> steps;
    // The combo has three steps. After step 0 the quick blows give 1, 2 and again 0; the late one
    // would be 1 if the combo went on, so its 0 shows a new beginning.
    for (const float wait : {0.1f, 0.1f, 0.1f, 0.5f})
        steps.push_back(strike(wait));
    EXPECT_THAT(steps, ElementsAre(1, 2, 0, 0));
}

TEST_F(Fight, TheStanceLastsTwoSeconds) {
    Hold(Item("Bat"), 1);
    Press(TriggerButton, true);
    RunUntil([] { return Is<Melee>(); });
    Press(TriggerButton, false);
    // The two seconds are counted from the end of the blow, not from the press.
    RunUntil([] { return The<Melee>().MeleeState == MeleeState::Moving; });
    RunFor(1.9f);
    EXPECT_TRUE(Is<Melee>());
    // Now 2.1 seconds have passed.
    RunFor(0.2f);
    EXPECT_FALSE(Is<Melee>());
    // Moving takes over a frame after the stance has ended.
    RunFrame();
    EXPECT_TRUE(Is<Moving>());
}

TEST_F(Fight, TheTouchAimModeHoldsTheAimWithoutTheKey) {
    // The page switches the mode by a message, as it would for a touch screen; the mouse button is
    // never pressed in this test.
    Page().Post(ToText({{"type", "setAimMode"}, {"status", true}}));
    RunFrame();
    EXPECT_TRUE(The<Aiming>().IsMobileAimMode);
    Arm(10, 10);
    RunFor(0.3f);
    EXPECT_TRUE(Is<Aiming>());
    Page().Post(ToText({{"type", "setAimMode"}, {"status", false}}));
    RunFor(0.3f);
    EXPECT_FALSE(Is<Aiming>());
}

class FightByACar : public Fight {
protected:
    static constexpr Sandbox::VehicleId Id = 1;

    // Puts a car 4 units to the player's side and returns once it is unfrozen and at rest. The
    // position is swapped, since it goes out as a server message.
    Vehicles::BaseVehicle& PlaceCar() {
        constexpr int Saloon = 400;
        Send(Sandbox::Rules::VehicleAdd(Id, {Saloon, Swapped(MyPosition() + Vector3(4, 0, 0)), 0}));
        RunUntil([] { return Vehicles::VehiclesPool::Get(Id) && !Vehicles::VehiclesPool::Get(Id)->IsFreezed(); });
        RunFor(0.5f);
        return *Vehicles::VehiclesPool::Get(Id);
    }
};

TEST_F(FightByACar, AReloadWaitsTillTheDriverIsOut) {
    Arm(10, 0);
    PlaceCar();
    Send(Sandbox::Message(Sandbox::Rpc::PutPlayerInVehicle).U16(Id).U8(0));
    RunUntil([] { return Is<Drive>() && The<Drive>().DriveState() == DriveState::SitDriver; });
    // The empty clip would call for a reload, but Drive holds the character and must still do so a
    // frame later.
    EXPECT_FALSE(Body().StartAbility<Reload>());
    RunFrame();
    EXPECT_TRUE(Is<Drive>() && Me().InVehicle());
}

TEST_F(FightByACar, AFailingStepOfGettingInPutsThePlayerBackOnFoot) {
    Vehicles::BaseVehicle& car = PlaceCar();
    // The car hands out its clips as const, so the cast is needed to take them away.
    auto& clips = const_cast<Vehicles::VehicleAnimationGroup&>(car.AnimationGroup());
    clips.Release(); // so that no step finds its clip

    Send(Sandbox::Message(Sandbox::Rpc::PutPlayerInVehicle).U16(Id).U8(0));
    // The first step fails for want of a clip, and everything that getting in had changed must be
    // undone: parent, mover, network updates and the seat.
    RunFor(1);
    EXPECT_FALSE(Is<Drive>() || Me().InVehicle());
    EXPECT_EQ(Me().Object().Parent(), &PlayersPool::PlayersTransform());
    EXPECT_TRUE(Body().HasActiveMover() && Me().NetworkUpdate());
    EXPECT_THAT(car.PlayersInside, IsEmpty());
    EXPECT_EQ(car.Driver(), nullptr);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("has no clip")));
    // Gives the group its clips back. The checks above are EXPECTs, so this line is reached even
    // when one fails.
    clips.Load();
}

class FightPictures : public FightOn<Testing::DrawnPlayTest> {
protected:
    // Needs the drawing harness, as a photograph can only be taken where frames are drawn; the
    // small size keeps the files small.
    FightPictures() : FightOn({320, 180}) { LaunchAndSpawn(); }
};

TEST_F(FightPictures, EachPhotographIsWrittenUnderItsOwnNumberAndShownToThePage) {
    Arm(10, 10, WeaponUseType::Camera);
    Aim();
    for (int photo = 0; photo < 2; ++photo) {
        // The numbers start at 0 and go up with each photograph, so the second must not overwrite
        // the first.
        const std::string name = fmt::format("photo/{}.png", photo);
        Press(TriggerButton, true);
        RunUntil([&] { return Page().CountScripts(name) > 0; }); // its run begins and ends within a frame
        Press(TriggerButton, false);
        // A PNG file begins with the byte 0x89 and the letters PNG. The escape ends before the P,
        // which is no hex digit.
        EXPECT_THAT(Files::Read(Config::ResourcesPath() / "webview" / name), StartsWith("\x89PNG"));
        EXPECT_EQ(Page().CountScripts(fmt::format("window.onTakePhoto('{}')", name)), 1);
        RunFor(Gun().ShotDelay);
    }
}

} // namespace
} // namespace Drovik::Players
