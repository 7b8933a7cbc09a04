/*
 * Feeds made-up samples, log text and positions to the helpers that judge a soak run, and checks
 * their answers near the limits. The memory tests cover the growth rate, the rate allowed for a
 * run's length and the size read for a process. The place tests follow the path of a run: text
 * becomes places, and the places of two clients become gaps.
 */
#include "Memory.h"
#include "Places.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace Drovik::Soak {
namespace {

using namespace testing;

TEST(SoakChecksMemory, GrowthIsJudgedAfterTheFirstMinuteAndThroughNoise) {
    struct Case {
        const char* Name;
        std::vector<MemorySample> Samples;
        std::optional<double> Growth;
    };
    // The expected rates are the slope of a fitted line over the mean. The leak gains 50 a minute
    // around 1050, so 50 / 1050 = 0.048; the noise has a slope of -8 around 1000, so -0.008.
    const Case cases[]{
        {"flat after a first minute of loading", {{0, 100}, {0.5, 900}, {1, 1000}, {2, 1000}, {3, 1000}}, 0.0},
        {"noise up and down", {{1, 1000}, {1.5, 1020}, {2, 980}, {2.5, 1020}, {3, 980}}, -0.008},
        {"a steady leak of 5% a minute", {{1, 1000}, {2, 1050}, {3, 1100}}, 0.048},
        {"too few samples after the warm-up", {{0, 100}, {0.9, 500}, {1, 1000}, {2, 2000}}, std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<double> growth = GrowthPerMinute(test.Samples);
        // Ends the test on a mismatch, so that both optionals hold a value where they are
        // dereferenced below.
        ASSERT_EQ(growth.has_value(), test.Growth.has_value()) << test.Name;
        if (growth)
            EXPECT_NEAR(*growth, *test.Growth, 0.005) << test.Name;
    }
}

TEST(SoakChecksMemory, AShortRunAllowsForTheSwingOfMemoryAndALongOneForLittleGrowth) {
    EXPECT_DOUBLE_EQ(AllowedGrowthPerMinute(2), NoiseBand);
    EXPECT_DOUBLE_EQ(AllowedGrowthPerMinute(1.2), NoiseBand); // never more than the band
    EXPECT_DOUBLE_EQ(AllowedGrowthPerMinute(10), FlatGrowthPerMinute);
}

TEST(SoakChecksMemory, ReadsThisProcessAndNotOneThatIsGone) {
    EXPECT_THAT(ResidentKilobytes(getpid()), Optional(Gt(1000)));
    EXPECT_EQ(ResidentKilobytes(-1), std::nullopt);
}

TEST(SoakChecksPlaces, TheLastReportIsReadAndBadPlacesAreLeftOut) {
    constexpr std::string_view Output = "[Log] Places: 1 0.000 10.000 0.000; 2 5.000 10.000 5.000\n"
                                        "[Log] something else\n"
                                        "[Log] Places: 1 1.500 10.000 -2.000; 3 nan 1 2; 4 1 2; 5 1 2 3 4; x 1 2 3\n"
                                        "[Log] after it\n";
    // Player 2 is only in the earlier report and must not be carried over.
    EXPECT_THAT(LastPlaces(Output), Optional(ElementsAre(Pair(1, Vector3(1.5f, 10, -2)))));
    // A report that names nobody gives an empty map, unlike output without a report.
    EXPECT_THAT(LastPlaces("[Log] Places: \n"), Optional(IsEmpty()));
    EXPECT_EQ(LastPlaces("[Log] nothing\n"), std::nullopt);
}

TEST(SoakChecksPlaces, ClientsDisagreeBeyondTheDistanceAtWhichARemotePlayerIsPutInPlace) {
    const Places one{{1, {0, 10, 0}}, {2, {0, 10, 0}}, {3, {0, 10, 0}}, {4, {0, 10, 0}}, {5, {0, 10, 0}}};
    const Places other{{1, {1.2f, 10.5f, 1.5f}}, // 1.9 m across, 0.5 m up
                       {2, {1.5f, 10, 1.5f}},    // 2.1 m across
                       {3, {0, 8.8f, 0}},        // 1.2 m down
                       {5, {0, 10, 0}},
                       {6, {90, 0, 90}}}; // seen by one only
    const std::vector<Gap> gaps = Disagreements(one, other);
    // The indices below need both gaps, which come in order of player id.
    ASSERT_THAT(gaps, SizeIs(2));
    EXPECT_EQ(gaps[0].Player, 2);
    EXPECT_NEAR(gaps[0].Horizontal, 2.12f, 0.01f);
    EXPECT_EQ(gaps[1].Player, 3);
    EXPECT_NEAR(gaps[1].Vertical, 1.2f, 0.01f);
}

} // namespace
} // namespace Drovik::Soak
