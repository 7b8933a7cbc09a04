#include "engine/base/Log.h"
#include "game/services/F.h"

#include <gtest/gtest.h>

namespace Drovik {
namespace {

TEST(SafeCalls, AFailureToLogTheExceptionGoesNoFurther) {
    const Log::Listener broken([](std::string_view, std::string_view, Log::Type) { throw std::runtime_error("disk"); });
    bool ranThrough = true;
    EXPECT_NO_THROW(ranThrough = F::RunExceptionSafe([] { throw Error("callback"); }));
    EXPECT_FALSE(ranThrough);
    EXPECT_TRUE(F::RunExceptionSafe([] {}));
}

} // namespace
} // namespace Drovik
