#include "game/services/ModelUtils.h"

#include "engine/model/Model.h"
#include "engine/physics/HingeJoint.h"
#include "tests/support/SampleModel.h"
#include "tests/support/SceneTest.h"

namespace Drovik {
namespace {

using namespace Engine;
using Testing::IsNear;

class ModelUtils : public Testing::SceneTest {
protected:
    Testing::GlbFile File = Testing::SampleModel();

    SceneObject& Instantiate(SceneObject* parent = nullptr) {
        return Model(Gltf::Parse(File.Bytes()), "Sample").Instantiate(parent);
    }
};

TEST_F(ModelUtils, BoundsHoldTheObjectsPositionAndWhatIsActiveBelowIt) {
    SceneObject& kiosk = Instantiate();
    kiosk.SetPosition({100, 0, 0});
    EXPECT_THAT(Utils::GetLocalBounds(kiosk).Min, IsNear(Vector3(94, 0, -1), 1e-3f));
    EXPECT_THAT(Utils::GetCollidersLocalBounds(kiosk).Max, IsNear(Vector3(106, 4, 1), 0.05f));

    kiosk.FindChild("Flag")->SetActive(false);
    EXPECT_THAT(Utils::GetLocalBounds(kiosk).Min, IsNear(Vector3(100, 0, -1), 1e-3f));
}

TEST_F(ModelUtils, FlagsAndReflectionsChangeTheSharedMaterialAndLabelItsQueue) {
    const SceneObject& kiosk = Instantiate();
    auto& renderer = *kiosk.GetInChildren<MeshRenderer>();
    Material& material = *renderer.MaterialAt(0);
    material.RenderQueue = 3007;
    Utils::ReplaceSharedMaterial(renderer, 1, nullptr);
    EXPECT_THROW(Utils::ReplaceSharedMaterial(renderer, 2, nullptr), Error);

    Utils::SetupModelInstance(kiosk, ~0x200000);
    EXPECT_FALSE(material.IsTwoSided());
    Utils::SetupModelInstance(kiosk, 0x200000);
    EXPECT_TRUE(material.IsTwoSided());
    EXPECT_EQ(material.RenderQueue, 3001);

    Utils::EnableReflections(material);
    EXPECT_EQ(material.RenderQueue, 3002);
    material.SetFloat("_Smoothness", 0.5f);
    Utils::EnableReflections(material);
    EXPECT_EQ(material.GetFloat("_Smoothness"), 0.5f);
}

TEST_F(ModelUtils, AHingeMovesUpToThePlacedObjectWhichThenSwingsWithItsModel) {
    File = {};
    File.Set("nodes", R"([{"name": "Gate", "extras": {"components": [
        {"type": "HingeJoint", "axis": [0, 1, 0], "limits": {"min": 0, "max": 60},
         "motor": {"targetVelocity": 90, "force": 500}},
        {"type": "BoxCollider", "center": [1, 0, 0]},
        {"type": "Rigidbody", "mass": 20}]}}])");
    SceneObject& place = SceneObject::Create("Place");
    place.SetPosition({50, 10, 0});
    SceneObject& gate = Instantiate(&place);
    Utils::SetupHingeJoint(gate, place);
    RunFor(2);

    EXPECT_FALSE(gate.Get<Rigidbody>() || gate.Get<HingeJoint>());
    EXPECT_EQ(place.Get<Rigidbody>()->Mass(), 20);
    EXPECT_THAT(gate.Position(), IsNear(Vector3(50, 10, 0), 0.05f));
    EXPECT_NEAR(Math::EulerAngles(gate.Rotation()).y, 60, 3);
}

} // namespace
} // namespace Drovik
