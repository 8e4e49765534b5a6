// SPDX-License-Identifier: MIT
#include "app/dialogs.h"

#include "results/resultsfile.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

namespace pylko {

namespace dialogs {

// Hands the main window two makers that build nothing until called: results come owned by a
// unique_ptr, over the default results path, and help as a raw pointer given no parent.
MainWindowDialogs forMainWindow() {
    return {
        .makeResults = [](const FinishedGame& finished,
                          QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<ResultsWindow>(finished, ResultsFile::defaultPath(), parent);
        },
        .makeHelp = []() -> QWidget* { return new HelpWindow; },
    };
}

}  // namespace dialogs

}  // namespace pylko
