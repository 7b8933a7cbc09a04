/*
 * Draws squares, a skinned limb and skies with ordinary and purpose-made shaders, and compares
 * points of the picture with expected colours. The small shaders turn things that can't be seen
 * directly, such as a view direction or a brightness above white, into plain colours. Many tests
 * draw, change one property and draw again, so that anything kept from the earlier frame would
 * show. The scene's axes are x to the east, y up and z to the north.
 */
#include "engine/render/LodGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/DrawingTest.h"

namespace Drovik::Engine {
namespace {

using Testing::IsNear;
using Surfaces = DrawingTest;

// Paints the sky by direction: a component of at least 0.9 becomes 1, so east is red, straight up
// green and north blue. The factor is the array's second element, so the sky is black unless the
// whole array arrives.
const Shader Compass({.Name = "Test/Compass",
                      .FragmentStage = "uniform float _Gain[2];"
                                       "vec4 Shade() { return vec4(step(0.9, ViewDirection()) * _Gain[1], 1); }"});
// Shows the cube map's colour in the direction _Way on a surface moved by _Shift, which tests the
// vertex stage and the cube in one picture.
const Shader Shifted({.Name = "Test/Shifted",
                      .VertexStage = "uniform vec3 _Shift; void Displace(inout vec3 p, inout vec3 n) { p += _Shift; }",
                      .FragmentStage = "uniform samplerCube _Cube; uniform vec3 _Way;"
                                       "vec4 Shade() { return texture(_Cube, _Way); }"});
const Shader Broken({.Name = "Test/Broken", .FragmentStage = "nonsense"});
const Shader Glaring({.Name = "Test/Glaring", .FragmentStage = "vec4 Shade() { return vec4(4, 4, 4, 1); }"});
// Green only where the cube's north side holds more than 1.5. Glaring writes 4, which a cube
// limited to 0 to 1 would cut to 1 and so turn this red.
const Shader Judge({.Name = "Test/Judge",
                    .FragmentStage = "uniform samplerCube _Cube;"
                                     "vec4 Shade() { return texture(_Cube, vec3(0, 0, 1)).r > 1.5 ?"
                                     " vec4(0, 1, 0, 1) : vec4(1, 0, 0, 1); }"});

TEST_F(Surfaces, EastIsRightAndNorthIsUpInTheWindowInAPhotographAndForRays) {
    AddSquare({8, 0, 0}, 4, Paint(Red));
    AddSquare({0, 0, 8}, 4, Paint(Green));
    Draw();
    // 8 m is 62 pixels here, so east is at 160 + 62 and north at 90 - 62, as rows count downwards.
    EXPECT_THAT(Pixel(222, 90), Shows(Red));
    EXPECT_THAT(Pixel(160, 28), Shows(Green));
    EXPECT_THAT(Pixel(98, 90), Shows(Black));

    // Half the size halves the offset to 31 pixels. Going through PNG and back also checks the
    // order of rows and channels in the encoded picture.
    const Image photo = Image::Decode(TheCamera.Capture({160, 90}).EncodePng());
    EXPECT_EQ(photo.At(111, 45), Image::Pixel(255, 0, 0, 255));
    EXPECT_EQ(photo.At(80, 14), Image::Pixel(0, 255, 0, 255));

    const Vector3 spot(8, 0, 3);
    // A point goes to the screen and back as a ray, which has to pass through it again at the same
    // distance.
    const Ray ray = TheCamera.ScreenPointToRay(TheCamera.WorldToScreenPoint(spot));
    EXPECT_THAT(ray.PointAt(Math::Distance(ray.Origin, spot)), IsNear(spot, 1e-3f));
    // The camera looks down from below this point, and a negative z marks what is behind it.
    EXPECT_LT(TheCamera.WorldToViewportPoint({0, 30, 0}).z, 0);
}

TEST_F(Surfaces, BacksAreCulledUnlessTwoSidedAndAMirroredInstanceKeepsItsFront) {
    const auto red = Paint(Red), twoSided = red->Copy();
    twoSided->SetFloat("_Cull", 0);
    AddSquare({-9, 0, 0}, 4, red);
    // A negative x scale mirrors the square and reverses the winding of its triangles, yet the
    // side facing the camera must still count as its front.
    AddSquare({-3, 0, 0}, 4, red).Object().SetLocalScale({-4, 1, 4});
    // Half a turn about x shows the camera the back, which is culled here and drawn for the
    // two-sided material below.
    AddSquare({3, 0, 0}, 4, red).Object().SetRotation(Math::Euler(180, 0, 0));
    AddSquare({9, 0, 0}, 4, twoSided).Object().SetRotation(Math::Euler(180, 0, 0));
    Draw();
    for (const float x : {-9.f, -3.f, 9.f})
        EXPECT_THAT(At({x, 0, 0}), Shows(Red)) << x;
    EXPECT_THAT(At({3, 0, 0}), Shows(Black));
}

TEST_F(Surfaces, CutOutsHaveHolesGlassBlendsFromBackToFrontAndEmissionNeedsNoLight) {
    Image image({2, 2}, {0, 255, 0, 255});
    // The top left texel, which lies over the north-west quarter of the square: (-10, 0, 2) is in
    // the hole and (-10, 0, -2) is not.
    image.At(0, 0).a = 0;
    const auto leaves = Paint(White, SurfaceKind::Cutout);
    leaves->SetMainTexture(std::make_shared<Texture>(image, Sampling{.Smooth = false}));
    AddSquare({-8, 0, 0}, 8, leaves);
    // Added before the blue one although it is nearer, so drawing in the order of creation would
    // put blue on top. Back to front gives 0.5 red and 0.5 × 0.5 = 0.25 blue.
    AddSquare({0, 2, 0}, 2, Paint({1, 0, 0, 0.5f}, SurfaceKind::Transparent));
    AddSquare({0, 1, 0}, 2, Paint({0, 0, 1, 0.5f}, SurfaceKind::Transparent));
    const auto lamp = Paint(Black);
    lamp->SetVector("_EmissionColor", Blue);
    AddSquare({8, 0, 0}, 4, lamp);
    Draw();
    EXPECT_THAT(At({-10, 0, 2}), Shows(Black));
    EXPECT_THAT(At({-10, 0, -2}), Shows(Green));
    EXPECT_THAT(At({0, 0, 0}), Shows(Color(0.5f, 0, 0.25f, 1)));
    // The emission colour alone does nothing until the keyword is on.
    EXPECT_THAT(At({8, 0, 0}), Shows(Black));

    lamp->SetKeyword("_EMISSION", true);
    Draw();
    EXPECT_THAT(At({8, 0, 0}), Shows(Blue));
}

TEST_F(Surfaces, APosedLimbMovesAlsoWhenItsObjectIsOutOfView) {
    MeshData limb = Square();
    // The first and last vertices follow bone 0, the shoulder, and the middle two bone 1, the
    // hand.
    limb.Skin = {{{0, 0, 0, 0}}, {{1, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0, 0, 0, 0}}};
    limb.BindPoses = {Matrix4(1), Matrix4(1)};
    SceneObject &body = SceneObject::Create("Body"), &hand = SceneObject::Create("Hand");
    // Far out of view. The bones alone place the vertices, so culling by the object's own position
    // would lose the limb.
    body.SetPosition({500, 0, 0});
    auto& skin = body.Add<SkinnedMeshRenderer>(std::make_shared<Mesh>(limb), MaterialList{Paint(Red)});
    skin.Bones = {SceneObject::Create("Shoulder"), hand};
    Draw();
    EXPECT_THAT(At({0, 0, 0}), Shows(Red));
    EXPECT_THAT(At({6, 0, 0}), Shows(Black));

    // Moving just the hand stretches the square eastwards across x = 6.
    hand.SetPosition({8, 0, 0});
    Draw();
    EXPECT_THAT(At({6, 0, 0}), Shows(Red));
}

TEST_F(Surfaces, ADynamicMeshIsDrawnAndCulledAsItIsNow) {
    MeshRenderer& mark = AddSquare({100, 0, 0}, 1, Paint(Red));
    const auto moveBy = [&](float x) {
        // Starts from a fresh square each time, so the shifts don't add up: the mark stands at
        // 100, then 0, then 5. It begins out of view, so bounds kept from the first draw would
        // cull it later.
        std::vector<Vertex> vertices = Square().Vertices;
        for (Vertex& vertex : vertices)
            vertex.Position.x += x;
        mark.SharedMesh()->SetVertices(vertices);
        Draw();
    };
    for (const float x : {0.f, -100.f, -95.f})
        moveBy(x);
    EXPECT_THAT(At({5, 0, 0}), Shows(Red));
    EXPECT_THAT(At({0, 0, 0}), Shows(Black));
}

TEST_F(Surfaces, LevelsOfDetailAndLayerDistancesChooseWhatIsDrawn) {
    // The coarse square lies 1 m lower, so green can show only when the fine one is hidden.
    MeshRenderer &fine = AddSquare({}, 4, Paint(Red)), &coarse = AddSquare({0, -1, 0}, 4, Paint(Green));
    auto& group = SceneObject::Create("Group").Add<LodGroup>();
    group.SetLevels({{0.1f, {fine}}, {0.04f, {coarse}}});
    group.Measure();
    const auto seenFrom = [&](float height) {
        TheCamera.Object().SetPosition({0, height, 0});
        Draw();
        return At({});
    };
    EXPECT_THAT(seenFrom(30), Shows(Red)); // 4 m fill 0.1 of the screen at 35 m, and 0.04 at 87 m
    EXPECT_THAT(seenFrom(40), Shows(Green));
    EXPECT_THAT(seenFrom(90), Shows(Black));
    // A bias of 0.5 halves the measured share: from 30 m about 0.117 becomes 0.058, below 0.1 but
    // above 0.04.
    Quality::Current().LodBias = 0.5f;
    EXPECT_THAT(seenFrom(30), Shows(Green));

    TheCamera.LayerCullDistances[3] = 25;
    // The limit is for layer 3, and the square isn't on it yet. Once it is, its 31 m exceed the
    // 25.
    EXPECT_THAT(seenFrom(30), Shows(Green));
    coarse.Object().SetLayer(3);
    EXPECT_THAT(seenFrom(30), Shows(Black));
}

TEST_F(Surfaces, TheSkyStaysBehindAndItsCubeMapFacesTheSameWays) {
    Environment& environment = Environment::Current();
    // Found by the name given to Compass above, so the two strings must stay equal.
    environment.Skybox = std::make_shared<Material>(Shader::Find("Test/Compass"));
    environment.Globals.SetFloats("_Gain", std::array{0.f, 1.f});
    const auto cube = Texture::CreateCube(16);
    auto& probe = SceneObject::Create("Probe").Add<Camera>();
    probe.SetEnabled(false);
    // Rendered before the mirror is added, so the cube holds nothing but sky.
    probe.RenderToCube(*cube);
    environment.Globals.SetTexture("_Cube", cube);

    const auto mirror = std::make_shared<Material>(Shifted);
    // The square is 2 m wide and is looked for 3 m east, so the shift counts in metres and isn't
    // scaled with the object.
    mirror->SetVector("_Shift", {3, 0, 0, 0});
    AddSquare({}, 2, mirror);
    // Each colour doubles as a direction: red is (1, 0, 0), the east, where the sky is red too.
    for (const Color& way : {Red, Green, Blue}) {
        mirror->SetVector("_Way", way);
        Draw();
        EXPECT_THAT(At({3, 0, 0}), Shows(way));
    }

    TheCamera.Object().SetRotation(Math::Euler(0, 90, 0));
    AddSquare({900, 20, 0}, 100, Paint(Blue)).Object().SetRotation(Math::Euler(0, 0, 90));
    Draw();
    EXPECT_GT(At({900, 20, 0}).b, 0.8f);
    // 200 m beside the square the view still points almost due east, 900 / √(900² + 200²) ≈ 0.98,
    // so the sky there is red.
    EXPECT_THAT(At({900, 20, 200}), Shows(Red));
}

TEST_F(Surfaces, TheCubeMapKeepsLightBeyondWhite) {
    Environment& environment = Environment::Current();
    environment.Skybox = std::make_shared<Material>(Glaring);
    const auto cube = Texture::CreateCube(16);
    auto& probe = SceneObject::Create("Probe").Add<Camera>();
    probe.SetEnabled(false);
    // An empty mask leaves out the objects, so the cube shows the sky alone.
    probe.CullingMask = 0;
    probe.RenderToCube(*cube);
    environment.Globals.SetTexture("_Cube", cube);
    // With the sky gone, the brightness can come only from the cube.
    environment.Skybox = nullptr;

    AddSquare({}, 2, std::make_shared<Material>(Judge));
    Draw();
    EXPECT_THAT(At({}), Shows(Green)) << "a bright sky is as bright in its reflections";
}

TEST_F(Surfaces, AShaderThatDoesNotCompileIsLoggedOnceAndTheRestIsDrawn) {
    AddSquare({5, 0, 0}, 2, std::make_shared<Material>(Broken));
    AddSquare({}, 2, Paint(Red));
    Draw();
    // The second draw meets the broken shader again and must not log it again.
    Draw();
    EXPECT_THAT(At({}), Shows(Red));
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Test/Broken")));
}

TEST_F(Surfaces, RenderScaleMultisamplingAndTextureSettingsChangeThePicture) {
    Image stripes({128, 128}, {0, 0, 0, 255});
    // The width is even, so every second pixel in memory makes upright stripes one texel wide.
    for (int i = 0; i < 128 * 128; i += 2)
        stripes.Pixels[i] = Image::Pixel(255);
    const auto striped = Paint(White);
    striped->SetMainTexture(std::make_shared<Texture>(stripes, Sampling{.Smooth = false}));
    AddSquare({}, 100, striped).Object().SetRotation(Math::Euler(0, 10, 0));
    const auto greyPixels = [&](Quality quality) {
        // Replaces the whole set, so a call starts from the defaults and changes just what it
        // names.
        Quality::Current() = quality;
        Draw();
        int count = 0;
        // Counts pixels of the middle row between 0.1 and 0.9. Sharp black and white give none,
        // while averaged stripes give all 320.
        for (int x = 0; x < 320; ++x)
            count += std::abs(Pixel(x, 90).r - 0.5f) < 0.4f;
        return count;
    };
    EXPECT_EQ(greyPixels({}), 0);
    EXPECT_GT(greyPixels({.RenderScale = 0.5f}), 20);
    EXPECT_EQ(greyPixels({.TextureLimit = 1}), 320);
    EXPECT_EQ(greyPixels({.TextureBudget = 0}), 320);
    // Multisampling smooths the edges of shapes and not those inside a texture, so the stripes
    // stay sharp.
    EXPECT_EQ(greyPixels({.Samples = 8}), 0);

    // Blackening the stripes leaves this turned square's outline as the only edge, which is grey
    // just with multisampling.
    AddSquare({0, 1, 0}, 10, Paint(White)).Object().SetRotation(Math::Euler(0, 33, 0));
    striped->SetMainColor(Black);
    EXPECT_EQ(greyPixels({}), 0);
    EXPECT_GT(greyPixels({.Samples = 8}), 0);
}

} // namespace
} // namespace Drovik::Engine
