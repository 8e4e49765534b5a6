// The results file "pylko.rnk": fifteen 16-byte records, no header. This is the only code
// that touches it. Every visit opens the file afresh, holds an advisory lock on it only while
// it reads or writes, and closes it again, so that the results windows of two running
// programs share one file without losing each other's entries.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QString>

#include "results/resultrecord.h"

// How one visit to the results file went.
struct FileOutcome {
    enum Kind {
        kDone,     // read or written
        kMissing,  // no file, and none could be made: read as empty, which is no fault
        kFailed,   // `reason` says why
    };
    Kind kind = kDone;
    QString reason;  // the system's words for what went wrong
};

class ResultsFile {
public:
    static constexpr int kRecords = 15;
    static constexpr int kBytes = kRecords * ResultRecord::kSize;

    // pylko/pylko.rnk in the player's data directory: $XDG_DATA_HOME when it is an absolute
    // path, else $HOME/.local/share. The directory is made when missing. Empty when there is
    // no home directory to put it in.
    static QString defaultPath();

    explicit ResultsFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // The first 240 bytes, read in one piece under a shared lock; shorter when the file is.
    // A missing file is created empty. Anything but a regular file is left alone, unopened.
    FileOutcome load(QByteArray& bytes) const;

    // Under an exclusive lock: reads the file as it is now (as Load does) and hands its bytes
    // to `change`; what that returns (240 bytes) is written at offset 0 in one write and
    // flushed to the disk. Nothing is written when it returns nothing. The file is never
    // shortened, never replaced, and a failure leaves its bytes as they were.
    FileOutcome update(
        const std::function<std::optional<QByteArray>(const QByteArray& now)>& change) const;

private:
    QString path_;
};
