// SPDX-License-Identifier: MIT
// The program's own command line: what it asks for, read before any window system is touched.
#pragma once

#include <QString>
#include <QStringList>

namespace pylko {

struct CommandLine {
    enum class Request {
        Play,     // open the main window
        Help,     // print `message` and end with success
        Version,  // print `message` and end with success
        Error,    // print `message` on the error output and end with kUsageError
    };
    static constexpr int kUsageError = 2;

    Request outcome = Request::Play;
    int boardSize = 0;  // Play: the size of the game to start at once, 0 for none
    QString message;
};

// Reads `arguments` (the program's name first). Qt's own options, such as -platform or
// -display, are let through for the application to take; the texts are in the language of
// the translator installed, if any.
CommandLine parseCommandLine(const QStringList& arguments);

}  // namespace pylko
