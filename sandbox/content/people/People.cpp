/*
 * Models a small cast of low-polygon people and registers them as peds. For each row of the table,
 * BuildPerson fills one mesh with torso, head, arms and legs, adds the skeleton's nodes, and skins
 * the mesh to them. Body parts are lofted through rings placed at rest-pose heights in model
 * space, and each ring names the bones it follows, so the heights have to agree with the joints in
 * the skeleton. AddPeople stores the finished model and a definition that points to it.
 */
#include "sandbox/content/people/Skeleton.h"
#include "sandbox/content/toolkit/DataFiles.h"

namespace Drovik::Sandbox {
namespace {

using namespace Skeleton;

// Rows are filled by position, so the order of the fields matters. Girth scales the rings of
// trunk, arms and legs but not the head, shoulders or shoes; Waist acts on the belt and the ring
// above it.
struct Person {
    int Id;
    const char* Name;
    uint32_t Skin, Hair, Shirt, Trousers, Shoes; ///< 0xRRGGBB
    float Girth, Waist;                          ///< factors
    bool LongSleeves, LongHair;
};

constexpr Person People[] = {
    {1, "walker", 0xe8b48f, 0x4a3222, 0xd9483b, 0x34507a, 0xf0ede4, 1, 1, false, false},
    {2, "runner", 0x9c6644, 0x1e1a18, 0xf2c230, 0x2c2f36, 0xd9483b, 0.88f, 0.92f, false, true},
    {3, "docker", 0xd9a078, 0x8a8580, 0x3f8f5f, 0x6b5842, 0x3a2c22, 1.12f, 1.2f, true, false},
    {4, "clerk", 0x6f4630, 0x151312, 0xeef1f5, 0x4a4f5c, 0x22201f, 0.96f, 1, true, false},
    {5, "painter", 0xf3c9a8, 0xc8702e, 0x7d5bb0, 0x5fa3b8, 0xf0ede4, 0.9f, 0.95f, true, true},
};

// The rings within one Loft have equal numbers of points: 8 for trunk and head, 6 for neck and
// limbs, 4 for shoes.
constexpr int Sides = 8, LimbSides = 6;

JointPair Only(Bone bone) {
    return {bone};
}

// Shares a ring evenly between two bones, so that the skin at a joint bends halfway instead of
// folding sharply.
JointPair Between(Bone first, Bone second) {
    return {first, second, 0.5f};
}

void AddTorso(MeshBuilder& mesh, const Person& person) {
    const auto ring = [&](float height, const Vector2& radii, JointPair joints) {
        return Ring::Round({0, height, 0}, radii * person.Girth, Sides, joints);
    };
    // A slim waist leaves the belt alone, and a wide one widens it less than the belly: Waist 1.2
    // gives a factor of 1.08, while 0.92 gives 0.828, raised to 1. Trousers and shirt both use
    // this ring, so they meet without a gap.
    const Ring belt = ring(1.02f, Vector2(0.165f, 0.11f) * std::max(person.Waist * 0.9f, 1.f), Only(Pelvis));
    mesh.Paint(Rgb(person.Trousers))
        .Loft({ring(0.85f, {0.1f, 0.07f}, Only(Pelvis)), ring(0.93f, {0.172f, 0.115f}, Only(Pelvis)), belt});
    // The shoulder ring skips the Girth factor because the arm joints stay at the same x for
    // everybody. Even at Girth 1.12 the chest below it is 0.2072 wide, just inside the shoulders'
    // 0.21.
    mesh.Paint(Rgb(person.Shirt))
        .Loft({belt, ring(1.15f, Vector2(0.155f, 0.11f) * person.Waist, Only(LowerSpine)),
               ring(1.34f, {0.185f, 0.125f}, Only(UpperSpine)),
               Ring::Round({0, 1.46f, 0}, {0.21f, 0.095f}, Sides, Only(UpperSpine)),
               ring(1.52f, {0.07f, 0.06f}, Only(UpperSpine))});
}

void AddHead(MeshBuilder& mesh, const Person& person) {
    const auto ring = [](float height, const Vector2& radii, float z) {
        return Ring::Round({0, height, z}, radii, Sides, Only(Head));
    };
    // The neck's lower ring follows the chest and its upper one the head, so the neck stretches
    // between them when the head turns. The nose is a triangle at x = -0.012 extruded by 0.024,
    // which centres it.
    mesh.Paint(Rgb(person.Skin))
        .Loft({Ring::Round({0, 1.5f, -0.005f}, Vector2(0.048f), LimbSides, Only(UpperSpine)),
               Ring::Round({0, 1.6f, 0}, Vector2(0.045f), LimbSides, Only(Head))})
        .Loft({ring(1.555f, {0.05f, 0.055f}, 0.035f), ring(1.62f, {0.085f, 0.095f}, 0.01f),
               ring(1.74f, {0.09f, 0.095f}, 0.01f)})
        .Bind(Only(Head))
        .Extrude({{-0.012f, 1.68f, 0.1f}, {-0.012f, 1.635f, 0.128f}, {-0.012f, 1.63f, 0.1f}}, {0.024f, 0, 0});
    mesh.Paint(Rgb(person.Hair))
        .Loft({ring(1.73f, {0.098f, 0.107f}, 0.006f), ring(1.775f, {0.092f, 0.1f}, 0.006f),
               ring(1.805f, {0.055f, 0.065f}, 0)})
        .Loft({ring(person.LongHair ? 1.5f : 1.61f, {0.085f, 0.05f}, -0.055f), ring(1.73f, {0.098f, 0.075f}, -0.028f)});

    // The skull's front reaches z = 0.01 + 0.095 = 0.105, so the flat features sit 0.002 in front
    // of it; any lower and they would sink into the head.
    constexpr float Face = 0.107f;
    for (const Side side : {Left, Right}) {
        const float x = SignOf(side);
        mesh.Bind(Only(Head))
            .Paint(Rgb(0x25201e))
            .Panel({x * 0.022f, 1.672f, Face}, {x * 0.042f, 1.692f, Face}, Math::Forward);
        // Brows, and the mouth below, follow bones of their own so that they can move while the
        // head is still. Panels carry no joints, hence the Bind before each.
        mesh.Bind(Only(On(side, LeftBrow)))
            .Paint(Rgb(person.Hair))
            .Panel({x * 0.016f, 1.702f, Face}, {x * 0.046f, 1.71f, Face}, Math::Forward);
    }
    mesh.Bind(Only(Jaw))
        .Paint(Shade(Rgb(person.Skin), 0.65f))
        .Panel({-0.022f, 1.606f, Face}, {0.022f, 1.614f, Face}, Math::Forward);
}

void AddArm(MeshBuilder& mesh, const Person& person, Side side) {
    const Bone upper = On(side, LeftUpperArm), lower = On(side, LeftLowerArm), hand = On(side, LeftHand);
    const float x = JointOf(upper).Position.x;
    const auto ring = [&](float height, const Vector2& radii, JointPair joints) {
        return Ring::Round({x, height, 0}, radii * person.Girth, LimbSides, joints);
    };
    // These two rings are shared by neighbouring pieces, so the colour can change at the sleeve's
    // end and at the wrist without a gap. The middle piece can be left open because its neighbours
    // cover both ends.
    const Ring sleeve = ring(1.27f, Vector2(0.048f), Only(upper)), wrist = ring(0.9f, {0.026f, 0.03f}, Only(lower));
    mesh.Paint(Rgb(person.Shirt))
        .Loft({ring(1.468f, Vector2(0.03f), Between(upper, UpperSpine)), ring(1.42f, Vector2(0.054f), Only(upper)),
               sleeve});
    mesh.Paint(Rgb(person.LongSleeves ? person.Shirt : person.Skin))
        .Loft({sleeve, ring(1.16f, Vector2(0.042f), Between(upper, lower)), ring(1.08f, Vector2(0.041f), Only(lower)),
               wrist},
              MeshBuilder::Ends::Open);
    mesh.Paint(Rgb(person.Skin))
        .Loft({wrist, ring(0.83f, {0.026f, 0.043f}, Only(hand)),
               ring(0.78f, {0.022f, 0.04f}, Only(On(side, LeftFinger))),
               ring(0.745f, {0.012f, 0.026f}, Only(On(side, LeftFinger01)))});
}

void AddLeg(MeshBuilder& mesh, const Person& person, Side side) {
    const Bone upper = On(side, LeftUpperLeg), lower = On(side, LeftLowerLeg), foot = On(side, LeftFoot),
               toe = On(side, LeftToe);
    const float x = JointOf(upper).Position.x;
    const auto ring = [&](float height, float radius, JointPair joints) {
        return Ring::Round({x, height, 0}, Vector2(0.92f, 1) * radius * person.Girth, LimbSides, joints);
    };
    mesh.Paint(Rgb(person.Trousers))
        .Loft({ring(0.98f, 0.07f, Between(upper, Pelvis)), ring(0.85f, 0.085f, Only(upper)),
               ring(0.58f, 0.064f, Only(upper)), ring(0.515f, 0.064f, Between(upper, lower)),
               ring(0.42f, 0.06f, Only(lower)), ring(0.08f, 0.044f, Only(lower))});

    // A cross-section of the shoe, flat on the ground and a fifth narrower at the top. The one at
    // z = 0.13 lies at the toe joint, so it is shared by foot and toe and the shoe creases there.
    const auto section = [&](float z, float halfWidth, float height, JointPair joints) {
        return Ring{{{x - halfWidth, 0, z},
                     {x + halfWidth, 0, z},
                     {x + halfWidth * 0.8f, height, z},
                     {x - halfWidth * 0.8f, height, z}},
                    joints};
    };
    mesh.Paint(Rgb(person.Shoes))
        .Loft({section(-0.065f, 0.04f, 0.09f, Only(foot)), section(0.04f, 0.048f, 0.1f, Only(foot)),
               section(0.13f, 0.052f, 0.055f, Between(foot, toe)), section(0.2f, 0.038f, 0.035f, Only(toe))});
}

std::string BuildPerson(const Person& person) {
    MeshBuilder mesh;
    AddTorso(mesh, person);
    AddHead(mesh, person);
    for (const Side side : {Left, Right}) {
        AddArm(mesh, person, side);
        AddLeg(mesh, person, side);
    }

    ModelBuilder model(person.Name);
    // The nodes come back in Bone order, which both the skinning and the Bones list below rely on
    // when they index by bone.
    const std::vector<int> nodes = Skeleton::AddTo(model);
    // A skinned mesh follows its bones alone, so it sits on the top node, which has nothing above it to ignore.
    model.SetSkinnedMesh(ModelBuilder::Top, mesh, nodes);
    Json bones;
    for (int bone = 0; bone < BoneCount; ++bone)
        bones.push_back({{"Type", JointOf(static_cast<Bone>(bone)).Name}, {"Transform", nodes[bone]}});
    model.AddComponent(ModelBuilder::Top, {{"type", "PedModelData"}, {"Bones", bones}});
    return model.Finish();
}

} // namespace

void AddPeople(ResourceTree& tree) {
    for (const Person& person : People) {
        tree.Add(ModelAddress(fmt::format("Peds/{}", person.Name)), BuildPerson(person));
        // Definitions are keyed by Id as text, so a repeated Id would overwrite the earlier
        // person. Model and textures go by the same name: Id 1 gets "walker" for both.
        DefinitionsFile(tree, "peds")["peds"][std::to_string(person.Id)] = {{"model", person.Name},
                                                                            {"textures", person.Name}};
    }
}

} // namespace Drovik::Sandbox
