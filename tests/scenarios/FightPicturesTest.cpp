/*
 * Draws the fight scenes and checks them by their pixels: the aiming pose, the flame at the
 * muzzle, the blood of a hit and the camera's photograph. The fixture spawns the player and lets
 * the streamed world settle before a test begins. A test then drives the game by buttons or direct
 * shots, takes pictures with Look, and counts colours or changes around scene points that OnScreen
 * has projected. Point and picture must come from the same moment, so no frame is run between
 * them.
 */
#include "KeptPicture.h"
#include "engine/animation/AimIK.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureSheetAnimation.h"
#include "game/core/Config.h"
#include "game/core/Game.h"
#include "game/players/abilities/Aiming.h"
#include "game/players/characters/Character.h"
#include "game/presentation/camera/MainCamera.h"
#include "tests/harness/Shots.h"
#include "tests/harness/StreamedWorld.h"
#include "tests/support/Picture.h"

#include <cstdlib>

namespace Drovik::Sandbox {
namespace {

using namespace Players;
using namespace testing;
using Testing::Picture;
using Testing::ScreenBox;

constexpr std::string_view AimButton = "<Mouse>/rightButton", TriggerButton = "<Mouse>/leftButton";
constexpr int DesertEagle = 24, Camera = 43;
constexpr float EffectLifetime = 5; ///< seconds that a shot's effects stay

/// The muzzle flame's orange.
bool IsFlame(const Color& c) {
    // The gap between red and blue keeps out pale, warm surfaces: 0.9, 0.8, 0.58 passes the first
    // three tests but has a gap of only 0.32.
    return c.r > 0.85f && c.g > 0.5f && c.b < 0.6f && c.r - c.b > 0.35f;
}

// Goes by ratio, so that dark drops count too: 0.25, 0.05, 0.05 is blood. The floor of 0.2 leaves
// out near-black pixels, where a ratio says little.
bool IsBlood(const Color& c) {
    return c.r > 0.2f && c.r > 3 * c.g && c.r > 3 * c.b;
}

// Drops the depth and the fraction of a projected point. Both corners belong to the box, so a
// reach of 12 covers 25 by 25 pixels.
ScreenBox Around(const Vector3& point, int reach) {
    return {glm::ivec2(point) - reach, glm::ivec2(point) + reach};
}

class ShotPictures : public Testing::ShotsOn<Testing::DrawnPlayTest> {
protected:
    ShotPictures() : ShotsOn({480, 270}) {
        LaunchAndSpawn();
        // Parts of the world that arrived later would change the pictures between two captures.
        Testing::SettleStream(*this);
    }

    static void Press(std::string_view button, bool pressed) { Engine::Input::Write(button, pressed ? 1.f : 0.f); }
    static Aiming& Aim() { return *Me().Controller()->GetAbility<Aiming>(); }
    static Vector3 OnScreen(const Vector3& world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    /// Kept where `DROVIK_PICTURES` names, to be looked at.
    Picture Look(std::string_view name = {}) { return Testing::KeptPicture(Capture(), name); }

    /// The pixels that the weapon covers: those that change when it isn't drawn.
    std::vector<glm::ivec2> WeaponPixels(const Picture& with) {
        // Only the renderers are switched off, and no frame is run here, so the pose stays and
        // what differs between the pictures is due to the weapon.
        const auto renderers = Me().Weapon()->Object().GetAllInChildren<Engine::MeshRenderer>();
        for (Engine::MeshRenderer* renderer : renderers)
            renderer->SetEnabled(false);
        const Picture without = Look("without the gun");
        for (Engine::MeshRenderer* renderer : renderers)
            renderer->SetEnabled(true);
        std::vector<glm::ivec2> pixels;
        for (int y = 0; y < with.Size().y; ++y) {
            for (int x = 0; x < with.Size().x; ++x) {
                // A box with equal corners is a single pixel.
                if (with.Changed(without, {{x, y}, {x, y}}) > 0)
                    pixels.emplace_back(x, y);
            }
        }
        return pixels;
    }
};

TEST_F(ShotPictures, AimingOverTheShoulderPointsTheGunAtTheAimAndBendsTheSpine) {
    Arm(DesertEagle, 50);
    Press(AimButton, true);
    RunFor(0.3f);
    // The view tilts up, well above the horizon.
    for (int frame = 0; frame < 200 && Engine::Camera::Main()->Object().Forward().y < 0.3f; ++frame) {
        Engine::Input::Accumulate("<Pointer>/delta", {0, 3});
        RunFrame();
    }
    RunFor(0.5f);
    const Engine::SceneObject& camera = Engine::Camera::Main()->Object();
    ASSERT_GT(camera.Forward().y, 0.25f);
    // Turned into the body's own axes, the offset has its right in +x and its back in -z,
    // whichever way the player faces.
    const Vector3 fromBody = Math::Inverse(Me().Object().Rotation()) * (camera.Position() - MyPosition());
    EXPECT_NEAR(fromBody.x, 0.5f, 0.15f) << "half a metre to the right";
    EXPECT_NEAR(Game::MainCamera().Distance, 1.5f, 1e-3f);
    EXPECT_LT(fromBody.z, -0.5f) << "behind";

    const Picture aimed = Look("aimed");
    const Vector3 muzzle = OnScreen(Me().Weapon()->ShotPosition), target = OnScreen(Aim().Target);
    const std::vector<glm::ivec2> gun = WeaponPixels(aimed);
    // The share taken below would mean little with only a handful of pixels.
    ASSERT_GT(gun.size(), 30u);
    // The gun lies along the line from the aim point through the muzzle, back from the muzzle.
    const Vector2 along = Math::Normalize(Vector2(muzzle) - Vector2(target));
    int onTheLine = 0;
    for (const glm::ivec2& pixel : gun) {
        const Vector2 offset = Vector2(pixel) - Vector2(muzzle);
        // As `along` has length 1, the dot product is the distance back from the muzzle and the
        // cross product the distance from the line. With `along` at 0, -1, a pixel at offset 3,
        // -10 has 10 and 3, and counts.
        const float ahead = Math::Dot(offset, along), aside = std::abs(offset.x * along.y - offset.y * along.x);
        // The 4 pixels of slack take in the edge of the barrel in front of the muzzle.
        onTheLine += ahead > -4 && aside < 8;
    }
    EXPECT_GT(onTheLine, static_cast<int>(gun.size()) * 9 / 10) << onTheLine << " of " << gun.size();

    // Without the solver the same frame has the body upright, the head lower and the gun level.
    Engine::AimIK& solver = *Aim().AimSolver();
    const Engine::SceneObject& head = *Me().Controller()->BoneTransform(Bone::Head);
    // Taken before the weight changes; the upright head is read after its picture is drawn, so
    // each point belongs to its own pose.
    const Vector3 bentHead = OnScreen(head.Position());
    solver.Weight = 0;
    const Picture upright = Look("upright");
    const Vector3 uprightHead = OnScreen(head.Position());
    const Vector3 uprightMuzzle = OnScreen(Me().Weapon()->ShotPosition);
    solver.Weight = 1;
    EXPECT_GT(Math::Distance(Vector2(bentHead), Vector2(uprightHead)), 3.f);
    EXPECT_GT(muzzle.y - uprightMuzzle.y, 5.f) << "the gun rises toward the aim";
    // Spans from 1.1 above the feet to 20 pixels over the head and 40 to either side, so that
    // changes elsewhere don't count.
    const ScreenBox upperBody = ScreenBox::Spanning(OnScreen(MyPosition() + Vector3(0, 1.1f, 0)) - Vector3(40, 0, 0),
                                                    OnScreen(head.Position()) + Vector3(40, 20, 0));
    EXPECT_GT(aimed.Changed(upright, upperBody), 100);
}

TEST_F(ShotPictures, AShotsFlameShowsAtTheMuzzleUntilItGoes) {
    Weapon& gun = Arm(DesertEagle, 50);
    Press(AimButton, true);
    RunFor(0.5f);
    // Projects the muzzle anew at each call, since the gun moves with the shot.
    const auto flameAtMuzzle = [&](std::string_view name) {
        const Picture picture = Look(name);
        return picture.Count(Around(OnScreen(gun.ShotPosition), 12), IsFlame);
    };
    // With no such orange there beforehand, what is counted after the shot is the flame.
    ASSERT_EQ(flameAtMuzzle("before the shot"), 0);
    gun.Shot(Aim().CameraPosition, Aim().Target);
    RunFrame();
    EXPECT_GT(flameAtMuzzle("the shot"), 15);
    RunFor(EffectLifetime);
    EXPECT_EQ(flameAtMuzzle("after the flame"), 0);
}

TEST_F(ShotPictures, AShotBodyBleedsWhereItWasHitAndTheSplashPlaysOut) {
    RemotePlayer& victim = AddOther(MyPosition() + Vector3(1.2f, 0, 3)); // clear of our own head
    Weapon& gun = Arm(DesertEagle, 50);
    const Vector3 chest = victim.Object().Position() + Vector3(0, 1.2f, 0);
    const auto bloodNear = [&](const Vector3& point, std::string_view name) {
        const Picture picture = Look(name);
        return picture.Count(Around(OnScreen(point), 25), IsBlood);
    };
    // The body and the scenery may have red of their own, so later counts are compared with this
    // one.
    const int before = bloodNear(chest, "before the shot");
    // Empties the list, so that the one record found after the shot is surely this shot's.
    TakeShots();
    gun.Shot(MyPosition() + Vector3(0, 1.3f, 0), chest);
    const std::vector<BulletRecord> shots = TakeShots();
    ASSERT_THAT(shots, SizeIs(1));
    ASSERT_EQ(shots[0].HitType, BulletRecord::Target::Player);
    // The record is in wire axes and has to be swapped back before it can be projected.
    const Vector3 hit = Swapped(shots[0].HitPosition);
    // It goes with the body.
    const auto* sheet = victim.Object().GetInChildren<Engine::TextureSheetAnimation>();
    ASSERT_TRUE(sheet);

    RunFor(0.05f);
    const int splash = bloodNear(hit, "the splash");
    const int firstFrame = sheet->Frame();
    // The splash is looked at early and again 0.7 seconds later: its sheet must have moved on to a
    // later frame and cover fewer pixels.
    RunFor(0.7f);
    const int drops = bloodNear(hit, "the drops");
    EXPECT_GT(splash, before + 20);
    EXPECT_GT(sheet->Frame(), firstFrame);
    EXPECT_LT(drops, splash - 10) << "it shrinks";
    RunFor(EffectLifetime);
    EXPECT_LE(bloodNear(hit, "after the blood"), before + 2);
}

TEST_F(ShotPictures, APhotographShowsWhatTheCameraSaw) {
    Arm(Camera, 10);
    Press(AimButton, true);
    RunFor(0.5f);
    Press(TriggerButton, true);
    // The page is told of the photograph only when there is one to show, so the file can be read
    // after this.
    RunUntil([&] { return Page().CountScripts("photo/0.png") > 0; });
    Press(TriggerButton, false);
    const Picture seen = Look("seen");
    const Engine::Image photo = Engine::Image::Decode(Files::Read(Config::ResourcesPath() / "webview/photo/0.png"));
    ASSERT_EQ(photo.Size, seen.Size());

    int alike = 0, samples = 0;
    Color lowest(1), highest(0);
    // Samples a grid instead of each pixel. At 480 by 270 that is ten columns and six rows, 60
    // samples, of which 54 must agree.
    for (int y = 10; y < photo.Size.y; y += 50) {
        for (int x = 10; x < photo.Size.x; x += 50) {
            const Color shown = seen.At({x, y});
            // The image counts its rows from the top and the picture from the bottom: row 10 of
            // 270 is row 259 in the file. Bytes are scaled to 0 to 1.
            const Color taken = Color(photo.At(x, photo.Size.y - 1 - y)) / 255.f;
            alike += Math::Distance(Vector3(shown), Vector3(taken)) < 0.1f;
            ++samples;
            // Keeps the extremes of each channel, starting from the opposite ends, so the first
            // sample sets both.
            lowest = glm::min(lowest, taken);
            highest = glm::max(highest, taken);
        }
    }
    EXPECT_GE(alike, samples * 9 / 10) << alike << " of " << samples;
    // Two blank pictures would agree everywhere; a spread of colours rules that out.
    EXPECT_GT(Math::Length(Vector3(highest - lowest)), 0.3f) << "a scene, not a blank";
}

} // namespace
} // namespace Drovik::Sandbox
