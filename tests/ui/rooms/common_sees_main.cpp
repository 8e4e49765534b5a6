// SPDX-License-Identifier: MIT
// Must not build: the common tools see neither room that uses them.
#include "ui/main/piece.h"

using namespace pylko;
