// The program's start-up: the application, the shared state and the main window.
#pragma once

#include <functional>

class QWidget;

namespace pylko {

// Runs the game until the player ends it. `onShown`, when given, is called with the main
// window once it has been shown (the start-up benchmark watches it for its first paint).
int run(int argc, char* argv[], const std::function<void(QWidget&)>& onShown = {});

}  // namespace pylko
