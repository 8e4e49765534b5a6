// SPDX-License-Identifier: MIT
// The tests' scoped environment puts back what it changed, set or unset, and only that.
#include <gtest/gtest.h>

#include "support/environmentscope.h"

using namespace pylko;

namespace {

// Puts four variables into different starting states, changes three through the scope and one
// behind it within an inner block, and reads all four again once the block's end has destroyed the
// scope.
TEST(EnvironmentScope, PutsBackEveryVariableItChangedAsItWas) {
    qputenv("PYLKO_SCOPE_SET", "before");
    qunsetenv("PYLKO_SCOPE_UNSET");
    qputenv("PYLKO_SCOPE_EMPTY", "");
    qputenv("PYLKO_SCOPE_UNTOUCHED", "kept");
    {
        testsupport::EnvironmentScope scope;
        scope.set("PYLKO_SCOPE_SET", "first");
        // Setting the same name twice must not make "first" the value to put back; "before" is
        // expected after the block.
        scope.set("PYLKO_SCOPE_SET", "second");
        scope.set("PYLKO_SCOPE_UNSET", "now set");
        scope.unset("PYLKO_SCOPE_EMPTY");
        EXPECT_EQ(qgetenv("PYLKO_SCOPE_SET"), "second");
        EXPECT_EQ(qgetenv("PYLKO_SCOPE_UNSET"), "now set");
        EXPECT_FALSE(qEnvironmentVariableIsSet("PYLKO_SCOPE_EMPTY"));
        qputenv("PYLKO_SCOPE_UNTOUCHED", "changed behind the scope's back");
    }
    EXPECT_EQ(qgetenv("PYLKO_SCOPE_SET"), "before");
    EXPECT_FALSE(qEnvironmentVariableIsSet("PYLKO_SCOPE_UNSET"));
    // Both checks are needed, since qEnvironmentVariableIsEmpty is also true for an unset
    // variable.
    EXPECT_TRUE(qEnvironmentVariableIsSet("PYLKO_SCOPE_EMPTY"));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("PYLKO_SCOPE_EMPTY"));
    EXPECT_EQ(qgetenv("PYLKO_SCOPE_UNTOUCHED"), "changed behind the scope's back");
}

}  // namespace
