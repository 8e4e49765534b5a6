#include "results/resultsfile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// How long a visit waits for another program's visit to end: a load or a write takes a few
// milliseconds, so a lock still held after this is held by something that is stuck.
constexpr int kLockWaitMs = 1000;
constexpr int kLockPollMs = 10;
// How often a visit starts over when the file at the path was replaced under it.
constexpr int kAttempts = 5;

FileOutcome failed(QString reason) {
    return {FileOutcome::kFailed, std::move(reason)};
}

FileOutcome systemFailure(int error) {
    return failed(QString::fromLocal8Bit(std::strerror(error)));
}

// An open file, closed (and so unlocked) when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    void reset(int fd) {
        close();
        fd_ = fd;
    }

private:
    void close() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
    }
    int fd_;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool lock(int fd, int how) {
    for (int waited = 0;; waited += kLockPollMs) {
        if (::flock(fd, how | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        if (waited >= kLockWaitMs) {
            return false;
        }
        QThread::msleep(kLockPollMs);
    }
}

// Opens and locks the regular file at `path`, creating it when missing. Anything else at the
// path (a directory, a FIFO, a device, a socket) is refused before it is opened, and opening
// never blocks, so that a FIFO cannot hold the program. When the file at the path changed
// while the lock was awaited (replaced, or removed), the visit starts over with the new one.
FileOutcome openLocked(const QByteArray& path, bool forWriting, Descriptor& fd) {
    if (path.isEmpty()) {
        return failed(QCoreApplication::translate("ResultsFile", "成績を置くフォルダがありません"));
    }
    const QString notRegular =
        QCoreApplication::translate("ResultsFile", "通常のファイルではありません");
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat before {};
        if (::stat(path.constData(), &before) == 0 && !S_ISREG(before.st_mode)) {
            return failed(notRegular);
        }
        fd.reset(::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0666));
        if (fd.get() < 0 && !forWriting && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // A file this player may not write is still read.
            fd.reset(::open(path.constData(), O_RDONLY | kFlags));
        }
        if (fd.get() < 0) {
            if (!forWriting && errno == ENOENT) {
                return {FileOutcome::kMissing, {}};
            }
            return systemFailure(errno);
        }
        struct stat opened {};
        if (::fstat(fd.get(), &opened) != 0) {
            return systemFailure(errno);
        }
        if (!S_ISREG(opened.st_mode)) {
            return failed(notRegular);
        }
        if (!lock(fd.get(), forWriting ? LOCK_EX : LOCK_SH)) {
            return failed(QCoreApplication::translate(
                "ResultsFile", "ほかのプログラムが成績ファイルを使っています"));
        }
        struct stat now {};
        if (::stat(path.constData(), &now) == 0 && sameFile(now, opened)) {
            return {};
        }
    }
    return failed(
        QCoreApplication::translate("ResultsFile", "成績ファイルが置き換えられ続けています"));
}

// Up to 240 bytes from offset 0: one read, repeated only for what a signal cut short.
FileOutcome readAll(int fd, QByteArray& bytes) {
    bytes.resize(ResultsFile::kBytes);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got),
                                  static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.clear();
            return systemFailure(errno);
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    bytes.resize(got);
    return {};
}

// The bytes at offset 0, then to the disk. The room is taken first, so that a full disk
// refuses the write before any byte of the file changes.
FileOutcome writeAll(int fd, const QByteArray& bytes) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return systemFailure(errno);
    }
    qsizetype put = 0;
    while (put < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + put, static_cast<size_t>(bytes.size() - put),
                     static_cast<off_t>(put));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return systemFailure(n < 0 ? errno : EIO);
        }
        put += n;
    }
    if (::fsync(fd) != 0) {
        return systemFailure(errno);
    }
    return {};
}

// The home directory from the environment, or from the password database when $HOME is not
// an absolute path.
QString homeDirectory() {
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) {
        return home;
    }
    const struct passwd* entry = ::getpwuid(::getuid());
    const QString fromDatabase =
        entry != nullptr ? QString::fromLocal8Bit(entry->pw_dir) : QString();
    return QDir::isAbsolutePath(fromDatabase) ? fromDatabase : QString();
}

}  // namespace

QString ResultsFile::defaultPath() {
    // The XDG base directory rules: a relative or empty XDG_DATA_HOME is ignored.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(data)) {
        const QString home = homeDirectory();
        if (home.isEmpty()) {
            return QString();
        }
        data = home + QStringLiteral("/.local/share");
    }
    const QString dir = QDir::cleanPath(data + QStringLiteral("/pylko"));
    QDir().mkpath(dir);
    return dir + QStringLiteral("/pylko.rnk");
}

FileOutcome ResultsFile::load(QByteArray& bytes) const {
    bytes.clear();
    Descriptor fd;
    const FileOutcome opened = openLocked(QFile::encodeName(path_), false, fd);
    if (opened.kind != FileOutcome::kDone) {
        return opened;
    }
    return readAll(fd.get(), bytes);
}

FileOutcome ResultsFile::update(
    const std::function<std::optional<QByteArray>(const QByteArray& now)>& change) const {
    Descriptor fd;
    const FileOutcome opened = openLocked(QFile::encodeName(path_), true, fd);
    if (opened.kind != FileOutcome::kDone) {
        return opened;
    }
    QByteArray now;
    const FileOutcome read = readAll(fd.get(), now);
    if (read.kind != FileOutcome::kDone) {
        return read;
    }
    const std::optional<QByteArray> changed = change(now);
    if (!changed) {
        return {};
    }
    return writeAll(fd.get(), *changed);
}
