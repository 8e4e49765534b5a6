// The program's start-up: the application, the shared state and the main window.
#pragma once

#include <functional>

class QApplication;
class QWidget;

namespace pylko {

// What holds for every window of the program: its style, Enter on buttons, and the screen
// readers' view of its own widgets. run() calls it; the benchmarks that build windows of their
// own call it too.
void setUpApplication(QApplication& app);

// Runs the game until the player ends it. `onShown`, when given, is called with the main
// window once it has been shown (the start-up benchmark watches it for its first paint). The
// window icon is set just after the main window's first paint.
int run(int argc, char* argv[], const std::function<void(QWidget&)>& onShown = {});

}  // namespace pylko
