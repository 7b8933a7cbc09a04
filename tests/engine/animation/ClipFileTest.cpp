#include "engine/animation/AnimationMixer.h"
#include "engine/model/Model.h"
#include "tests/support/GlbFile.h"
#include "tests/support/SceneTest.h"

namespace Drovik::Engine {
namespace {

using testing::ElementsAre;
using Testing::GlbFile;
using testing::HasSubstr;

/// A model as other tools write it, with its own clips: an unnamed top node, two unnamed children and two namesakes.
/// Its first animation lifts node `n` to a height of `n` + 1 metres; the second is never played.
GlbFile UnnamedRig() {
    GlbFile file;
    file.Set("nodes", R"([{"children": [1, 2, 3, 4]}, {}, {}, {"name": "Twin"}, {"name": "Twin"}])");
    const size_t time = file.AddAccessor<float>("SCALAR", GlbFile::Float, 1, {0});
    for (int node = 0; node < 5; ++node) {
        const auto height = static_cast<float>(node + 1);
        const size_t place = file.AddAccessor<float>("VEC3", GlbFile::Float, 1, {0, height, 0});
        Json& animation = file.Root["animations"][0];
        animation["samplers"].push_back({{"input", time}, {"output", place}});
        animation["channels"].push_back({{"sampler", node}, {"target", {{"node", node}, {"path", "translation"}}}});
    }
    file.Root["animations"][1] = file.Root["animations"][0];
    file.Root["animations"][1]["name"] = "Unused";
    return file;
}

class ClipFile : public Testing::SceneTest {};

TEST_F(ClipFile, EveryNodeGetsItsOwnTrackWhateverItsNameAndTheTopIsPosedToo) {
    const Gltf::Document document = Gltf::Parse(UnnamedRig().Bytes());
    SceneObject& top = Model(document, "Rig").Instantiate();
    const auto clip = std::make_shared<AnimationClip>(document);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("2 animations")));

    top.Add<AnimationMixer>(top).AddLayer().Play(clip);
    RunFrame();
    std::vector<float> heights{top.LocalPosition().y};
    for (const SceneObject* child : top.Children())
        heights.push_back(child->LocalPosition().y);
    EXPECT_THAT(heights, ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(ClipFile, UnnamedRootsOfAModelFindTheirOwnTracksBelowTheTopThatIsMadeForThem) {
    GlbFile file = UnnamedRig();
    file.Set("nodes", R"([{}, {}, {}, {"name": "Twin"}, {"name": "Twin"}])");
    const Gltf::Document document = Gltf::Parse(file.Bytes());
    SceneObject& top = Model(document, "Rig").Instantiate();
    top.Add<AnimationMixer>(top).AddLayer().Play(std::make_shared<AnimationClip>(document));
    TakeProblems();
    RunFrame();
    std::vector<float> heights;
    for (const SceneObject* root : top.Children())
        heights.push_back(root->LocalPosition().y);
    EXPECT_THAT(heights, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(top.LocalPosition().y, 0);
}

TEST_F(ClipFile, BonesOfAnotherFileAreFoundByNameOrByAPlaceThatIsNamedAlike) {
    // The clip's tree is ordered otherwise. Its unnamed nodes, one below a top of another name and one beside it, are
    // at the places of the model's stray and of B, which have names of their own.
    GlbFile clipFile = UnnamedRig();
    clipFile.Set("nodes", R"([{"name": "Top", "children": [1, 2, 3]}, {"name": "B"}, {"name": "A"}, {}, {}])");
    const auto clip = std::make_shared<AnimationClip>(Gltf::Parse(clipFile.Bytes()));
    TakeProblems();

    SceneObject& model = SceneObject::Create("Model");
    SceneObject &a = SceneObject::Create("A", &model), &b = SceneObject::Create("B", &model);
    SceneObject& stray = SceneObject::Create("Stray", &model);
    model.Add<AnimationMixer>(model).AddLayer().Play(clip);
    RunFrame();
    EXPECT_EQ(a.LocalPosition().y, 3);
    EXPECT_EQ(b.LocalPosition().y, 2);
    EXPECT_EQ(stray.LocalPosition().y, 0);
    EXPECT_EQ(model.LocalPosition().y, 0);
}

} // namespace
} // namespace Drovik::Engine
