// SPDX-License-Identifier: MIT
// The dialogs' tests: the dialogs as a player opens them, from the main window shown over a
// scripted random source and clock, with the results file in a folder of its own.
#pragma once

#include "support/windowundertest.h"

namespace pylko {

class DialogsFixture : public testing::Test, protected testsupport::WindowUnderTest {
protected:
    void SetUp() override { showWindow(); }
};

}  // namespace pylko
