#pragma once

#include "engine/math/Vector.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Drovik::Testing {

/// A test with a scene on a manual clock. The engine logs faults instead of throwing them, so the test fails if a
/// warning or error is logged that it didn't take with `TakeProblems`.
class SceneTest : public testing::Test, public ManualScene {
protected:
    void TearDown() override { EXPECT_THAT(TakeProblems(), testing::IsEmpty()); }
    std::vector<std::string> TakeProblems() { return m_Log.Take(); }

private:
    LogCapture m_Log;
};

/// Matches a vector within `tolerance` of `expected`.
MATCHER_P2(IsNear, expected, tolerance, "") {
    return Math::Distance(arg, expected) <= tolerance;
}

} // namespace Drovik::Testing

namespace glm {

template <int N>
void PrintTo(const vec<N, float>& vector, std::ostream* out) {
    *out << fmt::format("({})", fmt::join(&vector[0], &vector[0] + N, ", "));
}

} // namespace glm
