/*
 * Generates a city of districts into a temporary folder and checks it both as files and as solid
 * ground. The fixture builds the content from a plan in its constructor; the tests then read the
 * generated tables back, join each placed object to its district's definition by id, and count or
 * instantiate what they find. Tests share no state, as gtest makes a new fixture, and with it a
 * new folder, for each one.
 */
#include "TownCollision.h"
#include "sandbox/content/city/City.h"
#include "sandbox/content/toolkit/DataFiles.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Sandbox {
namespace {

using namespace Engine;

constexpr int Objects = 3000; ///< two districts across

class CityContent : public Testing::SceneTest {
protected:
    // m_Files is generated from the folder and the plan, so both must be declared before it:
    // members are initialised in the order of their declaration, whatever the initialiser list
    // says.
    CityContent() : m_Files(City::GenerateContentWithCity(m_Folder.Root(), m_Plan)) {}

    Json Table(const std::string& address) const { return ParseJson(Files::Read(m_Folder / address)); }

    std::vector<std::string> Districts() const {
        std::vector<std::string> districts;
        // The table stays in a variable while the loop refers into it; ranging over a part of a
        // temporary could leave the references dangling.
        const Json main = Table("Assets/Data/Main.json");
        for (const Json& name : main["placements"]) {
            if (AsText(name).starts_with("city_"))
                districts.push_back(AsText(name));
        }
        return districts;
    }

    /// Each district's objects, from its own files.
    void ForEachPlaced(const std::function<void(const Json& instance, const Json& definition)>& visit) const {
        for (const std::string& district : Districts()) {
            std::map<int, Json> definitions;
            const Json defined = Table(fmt::format("Assets/Data/Definitions/{}.json", district));
            for (const Json& entry : defined["objs"])
                definitions[Read<int>(entry, "id")] = entry;
            const Json placed = Table(fmt::format("Assets/Data/Placements/{}.json", district));
            for (const Json& instance : placed["inst"]) {
                const auto definition = definitions.find(Read<int>(instance, "id"));
                // A failed ASSERT returns from this function alone: the remaining objects go
                // unvisited, while the calling test carries on.
                ASSERT_NE(definition, definitions.end()) << district << " places what it doesn't define";
                visit(instance, definition->second);
            }
        }
    }

    Testing::TempFolder m_Folder;
    City::Plan m_Plan{.ObjectCount = Objects};
    std::vector<Path> m_Files;
};

TEST_F(CityContent, HasItsCountInDistrictsWhoseModelsAreTheirOwn) {
    ASSERT_EQ(Districts().size(), 4u);
    int placed = 0;
    std::map<std::string, std::set<std::string>> districtsOfModel;
    ForEachPlaced([&](const Json&, const Json& definition) {
        ++placed;
        const std::string model = Read<std::string>(definition, "model");
        districtsOfModel[model].insert(model.substr(model.find("city_")));
    });
    EXPECT_EQ(placed, Objects);
    for (const auto& [model, districts] : districtsOfModel)
        EXPECT_EQ(districts.size(), 1u) << model;
    for (const Path& file : m_Files)
        EXPECT_TRUE(std::filesystem::is_regular_file(m_Folder / file)) << file;
    // Two files a model, and a placement and a definitions file a district.
    EXPECT_EQ(m_Files.size(), 2 * districtsOfModel.size() + 2 * Districts().size());
}

/// The avenue is road all along, with nothing standing on it: what a car drives on.
TEST_F(CityContent, TheAvenueIsOpenRoadFromEndToEnd) {
    Model::RegisterComponent("GroundMaterialPreset", [](SceneObject&, const Json&, const ModelNodes&) {});
    std::map<std::string, std::shared_ptr<Model>> models;
    ForEachPlaced([&](const Json& instance, const Json& definition) {
        const std::string model = Read<std::string>(definition, "model");
        // The reference is to the map's own slot, so a model is decoded at its first use and
        // merely instantiated again for later objects.
        auto& collision = models[model];
        if (!collision)
            collision = Model::Decode(m_Folder / CollisionAddress(Read<std::string>(definition, "category"),
                                                                  Read<std::string>(definition, "collision"), model));
        const auto number = [&](const char* key) { return Read<float>(instance, key); };
        collision->Instantiate().SetPose({number("x"), number("y"), number("z")},
                                         Quaternion(number("rw"), number("rx"), number("ry"), number("rz")));
    });
    RunFrame();

    // Each ray starts 20 m above the lane and must end within 1 cm of the lane's own height.
    // Something standing on the road there would be measured in its place and fail the test.
    for (float along = 5; along < m_Plan.Width(); along += 5) {
        const Vector3 lane = m_Plan.OnAvenue(along);
        ASSERT_NEAR(Testing::HeightBelow(lane + Vector3(0, 20, 0)), lane.y, 0.01f) << along << " m along";
    }
}

} // namespace
} // namespace Drovik::Sandbox
