// SPDX-License-Identifier: MIT
// The main window's tests: the window shown over a scripted random source and clock.
#pragma once

#include "support/windowundertest.h"

namespace pylko {

class MainWindowFixture : public testing::Test, protected testsupport::WindowUnderTest {
protected:
    void SetUp() override { showWindow(); }
};

}  // namespace pylko
