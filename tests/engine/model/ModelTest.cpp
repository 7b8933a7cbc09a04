/*
 * Loads models and images through the catalogue and looks at what they turn into: what is drawn,
 * what a ray hits, what instances share and how bad data is refused. WithFiles adds published
 * files to a plain or a drawing fixture. A typical test takes the sample model, changes some of
 * its JSON, loads it, instantiates it and then inspects the scene objects; what the engine
 * complained about on the way is read with TakeProblems().
 */
#include "engine/model/Model.h"

#include "engine/assets/Catalog.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/SampleModel.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::SampleModel;

// The base is a parameter because some tests need a picture and others just a scene; the files lie
// in a temporary folder that belongs to the fixture.
template <class Base>
class WithFiles : public Base {
protected:
    // The count gives each call a file of its own, so publishing again leaves earlier files as
    // they were.
    void Publish(const std::string& address, std::string_view bytes) {
        const Path file = m_Folder / std::to_string(++m_Count);
        Files::Write(file, bytes);
        Catalog::Add(address, file);
    }

    // The address uses the count before Publish() raises it, so loads within a test do not share
    // one: after one published image the model is "Model 1", stored in the file "2". A load that
    // fails comes back as an empty handle.
    Asset<Model> Load(const Testing::GlbFile& file) {
        const std::string address = fmt::format("Model {}", m_Count);
        Publish(address, file.Bytes());
        return Asset<Model>::Load(address).Complete();
    }

private:
    Testing::TempFolder m_Folder;
    int m_Count = 0;
};

using Models = WithFiles<Testing::SceneTest>;
using DrawnModels = WithFiles<DrawingTest>;

TEST_F(DrawnModels, AnInstanceIsDrawnAndHitAfterItsAssetIsGone) {
    // The handle is a temporary that is gone at the end of this statement, so the instance itself
    // must keep alive whatever is drawn and hit below.
    const SceneObject& kiosk = Load(SampleModel())->Instantiate();
    EXPECT_EQ(LiveAssetCount(), 0);
    EXPECT_EQ(kiosk.Name(), "Kiosk");

    Draw();
    for (const float x : {5.f, -5.f}) { // the floor; the flag, at its bone
        EXPECT_THAT(At({x + 0.5f, 0, 0.5f}), Shows(Green));
        EXPECT_THAT(At({x - 0.5f, 0, -0.5f}), Shows(White));
    }
    EXPECT_TRUE(Physics::Raycast({5, 3, 0.5f}, -Math::Up, 4, {MaskOf(7)}));
}

TEST_F(DrawnModels, AnImageOutsideTheFileComesOnlyFromTheCatalogue) {
    Publish("Assets/Red.png", Image({1, 1}, {255, 0, 0, 255}).EncodePng());
    Testing::GlbFile file = SampleModel();
    file.Set("images", R"([{"uri": "Assets/Red.png"}])");
    const auto material = Load(file)->Instantiate().GetInChildren<MeshRenderer>()->MaterialAt(0);
    // The texture may arrive later than the model that names it, so frames run until the material
    // has it.
    RunUntil([&] { return material->MainTexture() != nullptr; });
    Draw();
    EXPECT_THAT(At({5.5f, 0, 0.5f}), Shows(Red));

    // The same image, now named by its place on disk. The file exists, but that path is no
    // published address: the model still loads, its material stays without a texture and one
    // problem is reported.
    file.Root["images"][0]["uri"] = Catalog::Locate("Assets/Red.png")->string();
    EXPECT_FALSE(Load(file)->Instantiate().GetInChildren<MeshRenderer>()->MaterialAt(0)->MainTexture());
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("no catalogue")));
}

TEST_F(DrawnModels, AnEffectsGlowNeedsNoLightAndItsOpacityBlends) {
    // With no ambient light, the colour seen has to come from the glow; the backing is unlit so
    // that it stays blue in the dark.
    Environment::Current().Ambient = Black;
    const auto backing = Paint(Blue);
    backing->SetKeyword("_UNLIT", true);
    AddSquare({-5, -1, 0}, 4, backing);
    Testing::GlbFile file = SampleModel();
    file.Set("materials", R"([
        {"alphaMode": "BLEND", "emissiveFactor": [1, 0, 0], "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 0, 0.5]}},
        {"emissiveFactor": [1, 1, 1], "emissiveTexture": {"index": 0}}])");
    file.Root["meshes"][0]["primitives"][1]["material"] = 1;
    Load(file)->Instantiate();
    Draw();
    // The base colour is black and adds nothing, so at an opacity of 0.5 half the red glow lies
    // over half the blue.
    EXPECT_THAT(At({-4.5f, 0, 0.5f}), Shows(Color(0.5f, 0, 0.5f, 1)));
    EXPECT_THAT(At({-5.5f, 0, -0.5f}), Shows(Green));
}

TEST_F(Models, CollisionAndVisualsCanBeHadApartAndInstancesShareTheirData) {
    const Asset<Model> model = Load(SampleModel());
    SceneObject& place = SceneObject::Create("Place");
    const SceneObject& collision = model->Instantiate(&place, Model::Parts::Collision);
    const SceneObject& visuals = model->Instantiate(&place, Model::Parts::Visuals);

    // Neither part may bring along components of the other; a light counts as a visual.
    EXPECT_FALSE(collision.GetInChildren<MeshRenderer>() || collision.GetInChildren<Light>());
    EXPECT_TRUE(collision.GetInChildren<BoxCollider>()->IsTrigger());
    EXPECT_FALSE(visuals.GetInChildren<Collider>());
    // The light is found although it is switched off, so the model's disabled state survives and
    // the search covers disabled components.
    EXPECT_FALSE(visuals.GetInChildren<Light>()->IsEnabled());

    // The second instance is a full one, made by a separate call, and must refer to the very same
    // mesh and materials instead of copies.
    const MeshRenderer &one = *visuals.GetInChildren<MeshRenderer>(),
                       &other = *model->Instantiate().GetInChildren<MeshRenderer>();
    EXPECT_EQ(one.SharedMesh(), other.SharedMesh());
    EXPECT_EQ(one.Materials(), other.Materials());
}

TEST_F(Models, ATextureKeepsItsSamplerAndReadsTheCoordinatesThatItsMaterialNames) {
    Testing::GlbFile file = SampleModel();
    Json& floor = file.Root["meshes"][0]["primitives"][0];
    // Set 0 is filled with zeros and set 1 with pairs that all differ, so coordinates from the
    // wrong set would show at once. The material asks for set 1 by its texCoord.
    floor["attributes"]["TEXCOORD_0"] =
        file.AddAccessor<float>("VEC2", Testing::GlbFile::Float, 4, std::vector(8, 0.f));
    floor["attributes"]["TEXCOORD_1"] =
        file.AddAccessor<float>("VEC2", Testing::GlbFile::Float, 4, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4});
    file.Set("samplers", R"([{"wrapS": 33071, "wrapT": 33648, "magFilter": 9728, "minFilter": 9986}])");
    file.Set("textures", R"([{"source": 0, "sampler": 0}])");
    file.Root["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["texCoord"] = 1;

    const MeshRenderer& renderer = *Load(file)->Instantiate().FindChild("Floor")->Get<MeshRenderer>();
    // The two directions get different wrap modes, which would reveal a swap: wrapS ends up in
    // Across and wrapT in Down.
    const Sampling sampling = renderer.MaterialAt(0)->MainTexture()->GetSampling();
    EXPECT_EQ(sampling.Across, Wrap::Clamp);
    EXPECT_EQ(sampling.Down, Wrap::Mirror);
    EXPECT_FALSE(sampling.Smooth);
    EXPECT_EQ(sampling.Smaller, Minify::NearestOfTwoLevels);
    std::vector<Vector2> corners; // of the first triangle, which the mirroring turns over
    for (const Vertex& vertex : std::span(renderer.SharedMesh()->Data().Vertices).first(3))
        corners.push_back(vertex.TexCoord);
    // These are the pairs 0, 2 and 1 of those written above.
    EXPECT_THAT(corners, ElementsAre(Vector2(0.5f, 1), Vector2(2.5f, 3), Vector2(1.5f, 2)));
}

TEST_F(Models, SeveralRootsGetAParentAndAnUnknownComponentIsLeftOut) {
    Testing::GlbFile file;
    // Neither node is the other's child, so both are roots and need a common parent to be returned
    // as one object. The unknown component costs a problem, not the model.
    file.Set("nodes", R"([{"name": "A", "extras": {"active": false}},
                          {"name": "B", "extras": {"components": [{"type": "Wobble"}]}}])");
    const SceneObject& parent = Load(file)->Instantiate();
    ASSERT_EQ(parent.Children().size(), 2);
    EXPECT_FALSE(parent.FindChild("A")->IsActiveSelf());
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Wobble")));
}

TEST_F(Models, ABadModelIsOneWarningAndAnEmptyHandle) {
    // Unlike an unknown component, each of these refuses the whole model. A size of [1, 2], for
    // instance, lacks its third number.
    const std::pair<const char*, const char*> faults[]{
        {"/accessors/0/count", "2"},
        {"/images/0/bufferView", "0"},
        {"/materials/0/extras", R"({"shader": "Nothing"})"},
        {"/nodes/1/extras/layer", "32"},
        {"/nodes/1/extras/components/0/mesh", "1"},
        {"/nodes/2/extras/components/1/size", "[1, 2]"},
    };
    for (const auto& [path, value] : faults) {
        Testing::GlbFile file = SampleModel();
        file.Root[Json::json_pointer(path)] = ParseJson(value);
        EXPECT_FALSE(Load(file)) << path;
        EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Failed to load"))) << path;
    }
}

TEST_F(Models, ABadImageIsOneWarningAndAnEmptyHandle) {
    const std::string png = Image({64, 64}).EncodePng();
    std::string huge = png;
    // PNG stores the width in bytes 16 to 19 and the height in bytes 20 to 23, highest byte first.
    // 64 is 0x40, and a second 0x40 one place up makes 0x4040, which is 16448.
    huge[18] = huge[22] = '\x40'; // 16448 pixels each way
    for (const std::string& bytes : {std::string(), png.substr(0, png.size() / 2), huge, std::string("GIF89a")}) {
        // The four inputs differ in length, so each gets an address of its own.
        const std::string address = fmt::format("Image {}", bytes.size());
        Publish(address, bytes);
        EXPECT_FALSE(Asset<Texture>::Load(address).Complete());
        EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Failed to load")));
    }
}

} // namespace
} // namespace Drovik::Engine
