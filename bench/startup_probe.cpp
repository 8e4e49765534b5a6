// SPDX-License-Identifier: MIT
// The program's own start-up, ended at its first painted main window.
#include "app/startup.h"
#include "probes.h"

using namespace pylko;

int main(int argc, char* argv[]) {
    return pylko::run(argc, argv, [](QWidget& window) { new probes::FirstPaint(window); });
}
