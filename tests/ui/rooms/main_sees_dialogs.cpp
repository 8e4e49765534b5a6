// SPDX-License-Identifier: MIT
// Must not build: the main window's room does not see the dialogs.
#include "ui/dialogs/helpwindow.h"

using namespace pylko;
