// SPDX-License-Identifier: MIT
// The dialogs as the main window opens them: the results window over the results file in the
// user's data folder, and the help window.
#pragma once

#include "ui/main/mainwindow.h"

namespace pylko {

namespace dialogs {

MainWindowDialogs forMainWindow();

}  // namespace dialogs

}  // namespace pylko
