/*
 * Exercises the skid marks and dust of wheels on a real scene, with the ring of marks cut to four
 * so that it soon wraps. Marks are fed in by hand, each call passing the index the last one
 * returned, and the strips' vertices are read after a frame has run. Particle systems are asked
 * for and given back in pairs, with frames between to let destruction happen.
 */
#include "game/vehicles/effects/TireEffects.h"

#include "tests/support/SceneTest.h"

namespace Drovik::Vehicles {
namespace {

class TireMarks : public Testing::SceneTest {
protected:
    static GroundMaterial Ground() {
        GroundMaterial ground;
        ground.TireMarksMaterial = std::make_shared<Engine::Material>();
        auto particles = std::make_shared<Engine::ParticleSettings>();
        particles->Name = "Dust";
        particles->Material = std::make_shared<Engine::Material>();
        ground.ParticleSystem = particles;
        return ground;
    }

    TireEffects& Effects =
        Engine::SceneObject::Create("Tire Effects").Add<TireEffects>(TireEffects::Settings{.MarksLimit = 4});
    // Must stand before Mesh, whose initialiser looks the mesh up by this ground.
    GroundMaterial m_Ground = Ground();
    TireMarksMesh& Mesh = Effects.MarksMesh(m_Ground);
};

TEST_F(TireMarks, ATrailLaysSegmentsWhoseFirstHasNoArea) {
    int64_t last = -1;
    for (int i = 0; i < 3; ++i)
        last = Mesh.AddMark({0, 0, static_cast<float>(i)}, Math::Up, 1, 1, 0.4f, last);
    // The three marks got indices 0, 1 and 2; the opening one has nothing to join to, so they make
    // two segments.
    EXPECT_EQ(last, 2);
    EXPECT_EQ(Mesh.Strips().SegmentsCount(), 2);
    RunFrame(0.02f);
    const auto& vertices = Mesh.Strips().SharedMesh()->Data().Vertices;
    // The first segment starts and ends on the second point's edges; the second runs from there to the third.
    EXPECT_EQ(vertices[0].Position, vertices[2].Position);
    EXPECT_NEAR(vertices[0].Position.x, -0.2f, 1e-5f) << "the left edge, half the width west of a trail going north";
    EXPECT_NEAR(vertices[0].Position.y, 0.01f, 1e-6f) << "lifted off the ground";
    // Each segment has four vertices, so index 6 is on the far edge of the second one, at the
    // third mark.
    EXPECT_NEAR(vertices[6].Position.z, 2, 1e-5f);
    EXPECT_EQ(Effects.MarksMeshes().size(), 1u);
    EXPECT_EQ(Mesh.Object().Name(), "Tire Marks Mesh");
}

TEST_F(TireMarks, FaintNearAndStaleMarksAreNotLaid) {
    struct Case {
        float Pressure, Skid;
        int64_t Expected;
    };
    // Only the last case is laid, and it gets index 0, so refused marks use up no index.
    const Case cases[] = {{0.8f, 0, -1}, {0.1f, 1, -1}, {-1, 1, -1}, {std::nanf(""), 1, -1}, {2, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Mesh.AddMark({}, Math::Up, c.Pressure, c.Skid, 0.2f, -1), c.Expected) << c.Pressure << " " << c.Skid;

    const int64_t first = Mesh.AddMark({5, 0, 0}, Math::Up, 1, 1, 0.2f, -1);
    EXPECT_EQ(Mesh.AddMark({5, 0, 0.05f}, Math::Up, 1, 1, 0.2f, first), first) << "closer than the least spacing";
    EXPECT_EQ(Mesh.Strips().SegmentsCount(), 0);

    // An index from beyond the ring's memory starts a new trail without a segment.
    for (int i = 0; i < 10; ++i)
        Mesh.AddMark({static_cast<float>(i) * 3, 0, 10}, Math::Up, 1, 1, 0.2f, -1);
    // The ten marks above took indices 2 to 11 in a ring of four, so the slot of index 1 now holds
    // a stranger's mark.
    Mesh.AddMark({5, 0, 1}, Math::Up, 1, 1, 0.2f, first);
    EXPECT_EQ(Mesh.Strips().SegmentsCount(), 0);
}

TEST_F(TireMarks, ParticleSystemsAreSharedByGroundAndGoWithTheLastWheel) {
    Engine::ParticleSystem* one = Effects.CreateParticleSystem(m_Ground);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(Effects.CreateParticleSystem(m_Ground), one);
    EXPECT_EQ(one->Object().Name(), "Dust");
    EXPECT_EQ(one->Object().Parent(), &Effects.Object());
    const Engine::Ref<Engine::ParticleSystem> system = one;

    // Two wheels asked for the system, so the first removal must leave it alive.
    Effects.RemoveParticleSystem(m_Ground);
    RunFrame(0.02f);
    EXPECT_TRUE(system);
    Effects.RemoveParticleSystem(m_Ground);
    Effects.RemoveParticleSystem(m_Ground); // one too many is nothing
    RunFrame(0.02f);
    EXPECT_FALSE(system);

    const GroundMaterial bare;
    EXPECT_EQ(Effects.CreateParticleSystem(bare), nullptr);
    EXPECT_EQ(TireEffects::Instance(), &Effects);
}

} // namespace
} // namespace Drovik::Vehicles
