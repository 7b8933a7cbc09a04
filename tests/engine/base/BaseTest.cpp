/*
 * Pins down edge cases of three basic helpers: an event that its own subscribers change or destroy
 * while it is raised, conversions between numbers and text, and JSON reads that check kind, range
 * and nesting.
 */
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace Drovik {
namespace {

TEST(Events, SubscribersMayChangeOrDestroyTheEventWhileItIsRaised) {
    struct Owner : Engine::Trackable {
    } removed;
    Testing::LogCapture log;
    auto event = std::make_unique<Engine::Event<int>>();
    std::string calls;
    event->Subscribe([&](int round) {
        calls += 'a';
        event->Unsubscribe(removed);
        if (round == 1)
            event->Subscribe([&](int) { calls += 'd'; });
        if (round == 3)
            event.reset();
        throw Error("first");
    });
    event->Subscribe(removed, [&](int) { calls += 'b'; });
    event->Subscribe([&](int) { calls += 'c'; });
    // Round 1 gives "ac": b is unsubscribed before its turn and the new d waits for the next
    // raise. Round 2 gives "acd". In round 3 the first subscriber destroys the event, so "a" alone
    // is added and the loop ends. Its throw is logged each time, hence three entries.
    for (int round = 1; event; ++round)
        event->Raise(round);
    EXPECT_EQ(calls, "acacda");
    EXPECT_THAT(log.Take(), testing::SizeIs(3));
}

TEST(Numbers, NarrowingIsDefinedAndPrintingIsShort) {
    EXPECT_EQ(RoundTo(2.5), 2);
    EXPECT_EQ(RoundTo(3.5), 4);
    EXPECT_EQ(TruncateTo(NAN), 0);
    EXPECT_EQ(TruncateTo<uint8_t>(-3), 0);
    EXPECT_EQ(TruncateTo<int64_t>(INFINITY), INT64_MAX);
    // 0.6f * 100 is one float step above 60.
    EXPECT_EQ(FormatNumber(0.6f * 100), "60");
    EXPECT_EQ(FormatNumber(-72.5f), "-72.5");
    for (const char* text : {"", "1,5", "1 ", "nan", "inf", "1e99"})
        EXPECT_EQ(ParseNumber<float>(text), std::nullopt) << text;
}

TEST(JsonReading, ChecksKindRangeAndDepth) {
    const Json json = ParseJson(R"({"port": 70000, "name": 5, "text": "\"[[[", "none": null})");
    EXPECT_THROW(Read<uint16_t>(json, "port"), Error);
    EXPECT_THROW(Read<std::string>(json, "name", ""), Error);
    EXPECT_EQ(Read(json, "none", 3), 3);
    // The innermost string holds an escaped quote and a bracket; counting that bracket would push
    // the first case past the limit.
    const auto nested = [](int depth) { return std::string(depth, '[') + R"("\"[")" + std::string(depth, ']'); };
    EXPECT_NO_THROW(ParseJson(nested(MaxJsonDepth)));
    EXPECT_THROW(ParseJson(nested(MaxJsonDepth + 1)), Error);
}

} // namespace
} // namespace Drovik
