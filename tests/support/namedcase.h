// SPDX-License-Identifier: MIT
// Named cases for table-driven tests: a case type that derives from NamedCase prints as its
// name in gtest's messages, and CaseName gives the instantiated tests the same names.
#pragma once

#include <concepts>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pylko {

namespace testsupport {

struct NamedCase {
    const char* name = "";
};

template <std::derived_from<NamedCase> Case>
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// For INSTANTIATE_TEST_SUITE_P(Prefix, Suite, testing::ValuesIn(kCases), CaseName{}).
struct CaseName {
    template <std::derived_from<NamedCase> Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace testsupport

}  // namespace pylko
