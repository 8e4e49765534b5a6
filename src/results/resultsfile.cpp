// SPDX-License-Identifier: MIT
#include "results/resultsfile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// How often a visit starts over when the file at the path was replaced under it.
constexpr int kAttempts = 5;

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

// 0, or the errno of the attempt. Never waits: a lock that another program holds is for the
// caller to try again later, so that no thread sleeps on it.
int lock(int fd, int how) {
    for (;;) {
        if (::flock(fd, how | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

// Opens and locks the regular file at `path`, creating it when missing. Anything else at the
// path (a directory, a FIFO, a device, a socket) is refused before it is opened, and opening
// never blocks, so that a FIFO cannot hold the program. When the file at the path changed
// before the lock was taken (replaced, or removed), the visit starts over with the new one.
FileOutcome openLocked(const QByteArray& path, bool forWriting, Descriptor& fd) {
    if (path.isEmpty()) {
        return FileOutcome::failed(FileOutcome::kNoFolder, 0);
    }
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat before {};
        if (::stat(path.constData(), &before) == 0 && !S_ISREG(before.st_mode)) {
            return FileOutcome::failed(FileOutcome::kNotRegular, 0);
        }
        fd.reset(::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0666));
        if (fd.get() < 0 && !forWriting && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // A file this player may not write is still read.
            fd.reset(::open(path.constData(), O_RDONLY | kFlags));
        }
        if (fd.get() < 0) {
            if (!forWriting && errno == ENOENT) {
                return {FileOutcome::kMissing};
            }
            return FileOutcome::failed(FileOutcome::kOpen, errno);
        }
        struct stat opened {};
        if (::fstat(fd.get(), &opened) != 0) {
            return FileOutcome::failed(FileOutcome::kOpen, errno);
        }
        if (!S_ISREG(opened.st_mode)) {
            return FileOutcome::failed(FileOutcome::kNotRegular, 0);
        }
        if (const int error = lock(fd.get(), forWriting ? LOCK_EX : LOCK_SH); error != 0) {
            if (error == EWOULDBLOCK) {
                return {FileOutcome::kBusy, FileOutcome::kLock, error};
            }
            return FileOutcome::failed(FileOutcome::kLock, error);
        }
        struct stat now {};
        if (::stat(path.constData(), &now) == 0 && sameFile(now, opened)) {
            return {};
        }
    }
    return FileOutcome::failed(FileOutcome::kReplaced, 0);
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
            return FileOutcome::failed(FileOutcome::kRead, errno);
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
FileOutcome writeAll(int fd, const QByteArray& bytes, const ResultsFile::Sync& sync) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return FileOutcome::failed(FileOutcome::kReserve, errno);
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
            return FileOutcome::failed(FileOutcome::kWrite, n < 0 ? errno : EIO, put > 0);
        }
        put += n;
    }
    if ((sync ? sync(fd) : ::fsync(fd)) != 0) {
        return FileOutcome::failed(FileOutcome::kSync, errno, true);
    }
    return {};
}

bool isAbsolute(const QByteArray& path) {
    return path.startsWith('/');
}

// The home directory from the environment, or from the password database when $HOME is not
// an absolute path.
QByteArray homeDirectory() {
    const QByteArray home = qgetenv("HOME");
    if (isAbsolute(home)) {
        return home;
    }
    const struct passwd* entry = ::getpwuid(::getuid());
    const QByteArray fromDatabase = entry != nullptr ? QByteArray(entry->pw_dir) : QByteArray();
    return isAbsolute(fromDatabase) ? fromDatabase : QByteArray();
}

// Every directory of the absolute path `dir`, made where missing.
void makePath(const QByteArray& dir) {
    for (qsizetype slash = dir.indexOf('/', 1);; slash = dir.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? dir : dir.left(slash);
        ::mkdir(part.constData(), 0777);
        if (slash < 0) {
            return;
        }
    }
}

QByteArray withoutTrailingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) {
        path.chop(1);
    }
    return path;
}

}  // namespace

QByteArray ResultsFile::defaultPath() {
    // The XDG base directory rules: a relative or empty XDG_DATA_HOME is ignored.
    QByteArray data = qgetenv("XDG_DATA_HOME");
    if (!isAbsolute(data)) {
        const QByteArray home = homeDirectory();
        if (home.isEmpty()) {
            return {};
        }
        data = withoutTrailingSlashes(home) + "/.local/share";
    }
    data = withoutTrailingSlashes(data);
    const QByteArray dir = (data == "/" ? QByteArray() : data) + "/pylko";
    makePath(dir);
    return dir + "/pylko.rnk";
}

FileOutcome ResultsFile::load(QByteArray& bytes) const {
    bytes.clear();
    Descriptor fd;
    const FileOutcome opened = openLocked(path_, false, fd);
    if (opened.kind != FileOutcome::kDone) {
        return opened;
    }
    return readAll(fd.get(), bytes);
}

FileOutcome ResultsFile::update(const Change& change) const {
    Descriptor fd;
    const FileOutcome opened = openLocked(path_, true, fd);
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
    return writeAll(fd.get(), *changed, sync_);
}
