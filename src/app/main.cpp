// SPDX-License-Identifier: MIT
// pylko: a two-dimensional hit-and-blow puzzle.
#include "app/startup.h"

int main(int argc, char* argv[]) {
    return pylko::runCommandLine(argc, argv);
}
