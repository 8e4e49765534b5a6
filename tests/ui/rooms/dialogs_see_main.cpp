// SPDX-License-Identifier: MIT
// Must not build: the dialogs' room does not see the main window.
#include "ui/main/mainwindow.h"

using namespace pylko;
