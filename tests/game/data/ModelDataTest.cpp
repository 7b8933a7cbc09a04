/*
 * Tests how the component data in a model's extras turns into components of an instance, and how a
 * vehicle's materials, seats and doors are sorted and numbered. The data goes through the whole
 * path of a model file: it is put into the sample's JSON, written out as bytes, parsed and
 * instantiated. Numbers that name nodes in the JSON become references to objects of that instance.
 */
#include "game/data/models/ModelData.h"

#include "engine/model/Model.h"
#include "game/data/models/LightModelData.h"
#include "game/data/models/PedModelData.h"
#include "game/data/models/VehicleModelData.h"
#include "tests/support/SampleModel.h"
#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

using Engine::SceneObject;
using testing::ElementsAre;
using testing::FieldsAre;
using Part = VehicleModelData::TransformComponentType;
using Visual = VehicleModelData::VisualComponentType;

class ModelData : public Testing::SceneTest {
protected:
    // The component types are registered before the model is made. The model is a temporary that
    // is gone on return, so the instance has to live on without it.
    static SceneObject& Instantiate(std::string_view components) {
        RegisterModelData();
        Testing::GlbFile file = Testing::SampleModel();
        file.Root["nodes"][0]["extras"]["components"] = ParseJson(components);
        return Engine::Model(Engine::Gltf::Parse(file.Bytes()), "Sample").Instantiate();
    }
};

TEST_F(ModelData, FieldsReferToTheInstancesOwnObjects) {
    // Node 1 of the sample is Floor and node 2 is Lamp. Index 1 is the second material of Floor's
    // renderer.
    const SceneObject& root = Instantiate(R"([
        {"type": "PedModelData", "Bones": [{"Type": "RightBrow", "Transform": 2}]},
        {"type": "LightModelData", "Lights": [2], "Materials": [{"Renderer": 1, "Index": 1}]},
        {"type": "VehicleModelData", "Transforms": [{"Type": "ExtraTailLights", "Transform": 2}],
         "Visuals": [{"Type": "RightFlash", "Materials": [{"Renderer": 1, "Index": 1}]}]}])");
    const Engine::Ref<SceneObject> lamp = root.FindChild("Lamp");
    const MaterialSlot slot{root.FindChild("Floor")->Get<Engine::MeshRenderer>(), 1};

    EXPECT_THAT(root.Get<PedModelData>()->Bones, ElementsAre(FieldsAre(Bone::RightBrow, lamp)));
    EXPECT_EQ(root.Get<LightModelData>()->Lights.at(0).Get(), lamp->Get<Engine::Light>());
    EXPECT_THAT(root.Get<LightModelData>()->Materials, ElementsAre(slot));
    EXPECT_THAT(root.Get<VehicleModelData>()->Transforms, ElementsAre(FieldsAre(Part::ExtraTailLights, lamp)));
    EXPECT_THAT(root.Get<VehicleModelData>()->Visuals, ElementsAre(FieldsAre(Visual::RightFlash, ElementsAre(slot))));
}

TEST_F(ModelData, AComponentWithABadFieldIsLeftOut) {
    // Each component has one bad field: an unknown bone, a material index past the end and a node
    // that does not exist. Each is left out whole with one logged problem, and the instance is
    // still made.
    const SceneObject& root = Instantiate(R"([
        {"type": "PedModelData", "Bones": [{"Type": "Tail", "Transform": 2}]},
        {"type": "LightModelData", "Materials": [{"Renderer": 1, "Index": 2}]},
        {"type": "VehicleModelData", "Transforms": [{"Type": "Boot", "Transform": 9}]}])");
    EXPECT_FALSE(root.Get<PedModelData>() || root.Get<LightModelData>() || root.Get<VehicleModelData>());
    EXPECT_EQ(TakeProblems().size(), 3);
}

TEST_F(ModelData, MaterialsAreSortedByWholeNamesAndSomePrefixes) {
    // The list starts with a null material, which has to be passed over but still takes up slot 0.
    // The names therefore fill slots 1 to 4, and "Brake Lights 2" in slot 2 fits no kind.
    Engine::MaterialList materials{nullptr};
    for (const char* name : {"First Color Texture", "Brake Lights 2", "Head Left Lights 2", "Remap_Body"})
        materials.emplace_back(std::make_shared<Engine::Material>())->Name = name;
    auto& renderer = SceneObject::Create("Spoiler").Add<Engine::MeshRenderer>(nullptr, materials);
    const auto slot = [&](int index) { return MaterialSlot{renderer, index}; };

    std::vector<VehicleModelData::VisualComponentData> visuals;
    VehicleModelData::GetMaterials(renderer.Object(), visuals);
    EXPECT_THAT(visuals, ElementsAre(FieldsAre(Visual::FirstColor, ElementsAre(slot(1), slot(4))),
                                     FieldsAre(Visual::HeadLeftLights, ElementsAre(slot(3)))));
}

TEST(VehicleModelData, NumbersSeatsAndDoors) {
    EXPECT_EQ(VehicleModelData::GetSeatIndex(VehicleType::Boat, Part::FrontSeat), 0);
    EXPECT_EQ(VehicleModelData::GetSeatIndex(VehicleType::Automobile, Part::BackSeat), 3);
    // A part that is no seat gives 255, whereas one that is no numbered door gives -1.
    EXPECT_EQ(VehicleModelData::GetSeatIndex(VehicleType::Automobile, Part::Chassis), 255);
    EXPECT_EQ(VehicleModelData::GetDoorIndex(Part::LeftRearDoor), 2);
    EXPECT_EQ(VehicleModelData::GetDoorIndex(Part::Bonnet), -1);
}

} // namespace
} // namespace Drovik
