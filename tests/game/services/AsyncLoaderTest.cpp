#include "game/services/AsyncLoader.h"

#include "engine/base/Text.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace Drovik {
namespace {

using testing::ElementsAre;

class AsyncLoading : public testing::Test {
protected:
    AsyncLoader<std::string, int>::Callback Waiter(std::string name) {
        return [this, name](int value) { m_Seen.push_back(fmt::format("{} {}", name, value)); };
    }

    AsyncLoader<std::string, int> m_Loader;
    std::vector<std::string> m_Seen;
    Testing::LogCapture m_Log;
};

TEST_F(AsyncLoading, RequestsForAKeyShareItsOneLoad) {
    EXPECT_TRUE(m_Loader.TryLoadObject("car", Waiter("f1")));
    EXPECT_FALSE(m_Loader.TryLoadObject("car", Waiter("f2")));
    EXPECT_EQ(m_Loader.GetNumObjectsLoading(), 1);
    EXPECT_THAT(m_Seen, testing::IsEmpty());

    m_Loader.OnObjectFinishedLoading("car", 7, true);
    EXPECT_THAT(m_Seen, ElementsAre("f1 7", "f2 7"));
    EXPECT_EQ(m_Loader.GetNumObjectsLoading(), 0);
    EXPECT_EQ(m_Loader.GetLoadedObject("car"), 7);

    EXPECT_FALSE(m_Loader.TryLoadObject("car", Waiter("f3")));
    EXPECT_THAT(m_Seen, ElementsAre("f1 7", "f2 7", "f3 7"));
}

TEST_F(AsyncLoading, AFailedLoadTellsTheWaitersAndMayBeTriedAgain) {
    m_Loader.TryLoadObject("car", [](int) { throw Error("waiter"); });
    m_Loader.TryLoadObject("car", Waiter("f2"));
    m_Loader.OnObjectFinishedLoading("car", 0, false);
    EXPECT_THAT(m_Seen, ElementsAre("f2 0"));
    EXPECT_THAT(m_Log.Take(), ElementsAre("waiter"));
    EXPECT_FALSE(m_Loader.IsObjectLoaded("car"));
    EXPECT_TRUE(m_Loader.TryLoadObject("car", Waiter("f3")));
}

TEST_F(AsyncLoading, StrayEndsAndMissingKeysAreErrors) {
    EXPECT_THROW(m_Loader.GetLoadedObject("car"), Error);
    EXPECT_THROW(m_Loader.OnObjectFinishedLoading("car", 1, true), Error);
    EXPECT_FALSE(m_Loader.IsObjectLoaded("car")); // an end that nobody asked for stores nothing

    m_Loader.TryLoadObject("car", Waiter("f1"));
    m_Loader.AddToLoadedObjects("car", 2);
    EXPECT_THAT(m_Seen, testing::IsEmpty());
    m_Loader.OnObjectFinishedLoading("car", 3, true);
    EXPECT_THAT(m_Log.Take(), ElementsAre("Redundant load of object (int): car"));
    EXPECT_THAT(m_Seen, ElementsAre("f1 3"));
    EXPECT_EQ(m_Loader.GetLoadedObject("car"), 2);
}

TEST_F(AsyncLoading, KeysFollowTheGivenEquality) {
    struct CaseBlindHash {
        size_t operator()(const std::string& key) const { return std::hash<std::string>()(Text::ToLower(key)); }
    };
    struct CaseBlindEqual {
        bool operator()(const std::string& a, const std::string& b) const {
            return Text::ToLower(a) == Text::ToLower(b);
        }
    };
    AsyncLoader<std::string, int, CaseBlindHash, CaseBlindEqual> loader(CaseBlindEqual{}, CaseBlindHash{});
    EXPECT_TRUE(loader.TryLoadObject("Car", [](int) {}));
    EXPECT_FALSE(loader.TryLoadObject("CAR", [](int) {}));
}

} // namespace
} // namespace Drovik
