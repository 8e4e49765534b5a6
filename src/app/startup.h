// SPDX-License-Identifier: MIT
// The program's start-up: the application, the shared state and the main window, which opens
// the dialogs through the makers of app/dialogs.h.
#pragma once

#include <functional>

class QApplication;
class QWidget;

namespace pylko {

// Where no session bus is known (no address, no bus in XDG_RUNTIME_DIR), tells libdbus that
// there is none, so that it starts none. run() calls it before the application is made.
void keepToTheSessionBus();

// What holds for every window of the program: its style, Enter on buttons, and the screen
// readers' view of its own widgets. run() calls it; the benchmarks that build windows of their
// own call it too.
void setUpApplication(QApplication& app);

// Runs the game until the player ends it. `onShown`, when given, is called with the main
// window once it has been shown (the start-up benchmark watches it for its first paint).
// With a `boardSize` (2, 3 or 4) a game of that size is running when the window shows. The
// window icon is set before the window shows.
int run(int argc, char* argv[], const std::function<void(QWidget&)>& onShown = {},
        int boardSize = 0);

// The program as started from a shell or a menu: reads the command line, then prints the help
// or the version, or reports a fault, without a window system, or runs the game it asks for.
// Gives the exit code.
int runCommandLine(int argc, char* argv[]);

}  // namespace pylko
