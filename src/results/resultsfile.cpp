// SPDX-License-Identifier: MIT
#include "results/resultsfile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace pylko {

namespace {

// How often a visit starts over when the file at the path was replaced under it.
constexpr int kAttempts = 5;
// Opening never blocks, so that a FIFO cannot hold the program, and never gives the program
// a terminal.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
// How much of the bytes after the table is copied at a time.
constexpr qsizetype kCopyBytes = 64 * 1024;

// An open file, closed (and so unlocked) when it goes.
class Descriptor {
public:
    explicit Descriptor(StoreSystem& system, int fd = -1) : system_(system), fd_(fd) {}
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
            system_.close(fd_);
        }
        fd_ = -1;
    }
    StoreSystem& system_;
    int fd_;
};

// The results file as one visit holds it: locked, marked as pylko's, and what it was when
// the lock was taken.
struct Visit {
    explicit Visit(StoreSystem& system) : file(system), marker(system) {}
    Descriptor file;
    Descriptor marker;
    struct stat locked {};
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// 0, or the errno of the attempt. Never waits: a lock that another program holds is for the
// caller to try again later, so that no thread sleeps on it.
int lock(StoreSystem& system, int fd, int how) {
    for (;;) {
        if (system.flock(fd, how | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

QByteArray markerPath(const QByteArray& path) {
    return path + ".lock";
}

struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

// Tells other copies of pylko that a copy holds the file: a read lock on the side file, which
// any number of copies hold at once and which goes with the descriptor. A side file that
// cannot be opened or locked (a folder that takes no file, another program's lock on it)
// only leaves the visit unmarked: the visit never waits on it.
void mark(StoreSystem& system, const QByteArray& path, Descriptor& marker) {
    const QByteArray side = markerPath(path);
    marker.reset(system.open(side.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | kOpenFlags, 0666));
    if (marker.get() < 0) {
        marker.reset(system.open(side.constData(), O_RDONLY | O_NOFOLLOW | kOpenFlags, 0));
    }
    struct flock range = wholeFile(F_RDLCK);
    if (marker.get() >= 0 && system.lockRange(marker.get(), F_OFD_SETLK, &range) != 0) {
        marker.reset(-1);
    }
}

// Whether a copy of pylko holds the file: one does when the side file is marked. Testing
// takes no lock, so that it never stands in the way of a copy that marks it. A side file
// that was never made was never marked.
FileOutcome::Holder holderOf(StoreSystem& system, const QByteArray& path) {
    const int fd = system.open(markerPath(path).constData(), O_RDONLY | O_NOFOLLOW | kOpenFlags, 0);
    if (fd < 0) {
        return errno == ENOENT ? FileOutcome::Holder::OtherProgram : FileOutcome::Holder::Unknown;
    }
    const Descriptor marker(system, fd);
    struct flock range = wholeFile(F_WRLCK);
    if (system.lockRange(fd, F_OFD_GETLK, &range) != 0) {
        return FileOutcome::Holder::Unknown;
    }
    return range.l_type == F_UNLCK ? FileOutcome::Holder::OtherProgram : FileOutcome::Holder::Pylko;
}

std::uint64_t versionOf(const struct stat& st) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint64_t value :
         {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_ctim.tv_sec),
          std::uint64_t(st.st_ctim.tv_nsec), std::uint64_t(st.st_mtim.tv_sec),
          std::uint64_t(st.st_mtim.tv_nsec), std::uint64_t(st.st_size)}) {
        h = (h ^ value) * 1099511628211ull;
    }
    return h;
}

FileOutcome busy(StoreSystem& system, const QByteArray& path, int error,
                 const struct stat& opened) {
    FileOutcome outcome{FileOutcome::Kind::Busy, FileOutcome::Step::Lock, error};
    outcome.holder = holderOf(system, path);
    outcome.version = versionOf(opened);
    return outcome;
}

// Opens and locks the regular file at `path`, creating it when missing. Anything else at the
// path (a directory, a FIFO, a device, a socket) is refused before it is opened, and again
// after, should it have been swapped in between. When the file at the path changed before
// the lock was taken (replaced, or removed), the visit starts over with the new one.
FileOutcome openLocked(StoreSystem& system, const QByteArray& path, bool forWriting, Visit& visit) {
    if (path.isEmpty()) {
        return FileOutcome::failed(FileOutcome::Step::NoFolder, 0);
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat before {};
        if (system.stat(path.constData(), &before) == 0 && !S_ISREG(before.st_mode)) {
            return FileOutcome::failed(FileOutcome::Step::NotRegular, 0);
        }
        visit.file.reset(system.open(path.constData(), O_RDWR | O_CREAT | kOpenFlags, 0666));
        if (visit.file.get() < 0 && !forWriting &&
            (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // A file this player may not write is still read.
            visit.file.reset(system.open(path.constData(), O_RDONLY | kOpenFlags, 0));
        }
        const int fd = visit.file.get();
        if (fd < 0) {
            if (!forWriting && errno == ENOENT) {
                return {FileOutcome::Kind::Missing};
            }
            return FileOutcome::failed(FileOutcome::Step::Open, errno);
        }
        struct stat opened {};
        if (system.fstat(fd, &opened) != 0) {
            return FileOutcome::failed(FileOutcome::Step::Open, errno);
        }
        if (!S_ISREG(opened.st_mode)) {
            return FileOutcome::failed(FileOutcome::Step::NotRegular, 0);
        }
        if (const int error = lock(system, fd, forWriting ? LOCK_EX : LOCK_SH); error != 0) {
            if (error == EWOULDBLOCK) {
                return busy(system, path, error, opened);
            }
            return FileOutcome::failed(FileOutcome::Step::Lock, error);
        }
        if (system.stat(path.constData(), &visit.locked) == 0 && sameFile(visit.locked, opened)) {
            mark(system, path, visit.marker);
            return {};
        }
    }
    return FileOutcome::failed(FileOutcome::Step::Replaced, 0);
}

// Up to 240 bytes from offset 0: one read, repeated only for what a signal cut short.
FileOutcome readAll(StoreSystem& system, int fd, QByteArray& bytes) {
    bytes.resize(ResultsFile::kBytes);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = system.pread(fd, bytes.data() + got,
                                       static_cast<size_t>(bytes.size() - got), off_t(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.clear();
            return FileOutcome::failed(FileOutcome::Step::Read, errno);
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    bytes.resize(got);
    return {};
}

// 0 once all `size` bytes are at `offset`, else the errno of the write that stopped short.
int putAll(StoreSystem& system, int fd, const char* data, qsizetype size, off_t offset,
           qsizetype* put = nullptr) {
    qsizetype done = 0;
    int error = 0;
    while (done < size) {
        const ssize_t n =
            system.pwrite(fd, data + done, static_cast<size_t>(size - done), offset + off_t(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    if (put != nullptr) {
        *put = done;
    }
    return error;
}

// The room for `size` bytes, taken before any byte is written: 0, or why there is none. A file
// system that cannot reserve room beforehand (ramfs, some network and FUSE ones) is no fault.
int reserve(StoreSystem& system, int fd, int mode, off_t size) {
    if (system.fallocate(fd, mode, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    return 0;
}

int flush(StoreSystem& system, const ResultsFile::Sync& sync, int fd) {
    return sync ? sync(fd) : system.fsync(fd);
}

// The file the path names, through a symbolic link too, so that a link the player made to
// keep the results elsewhere stays one.
QByteArray targetOf(StoreSystem& system, const QByteArray& path) {
    struct stat st {};
    if (system.lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.constData(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    const QByteArray target(resolved);
    std::free(resolved);
    return target;
}

QByteArray folderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : file.left(slash);
}

// The new file until it takes the old one's place: removed when the write goes no further.
class NewFile {
public:
    NewFile(StoreSystem& system, QByteArray path)
        : fd(system), system_(system), path_(std::move(path)) {}
    ~NewFile() {
        if (!placed_) {
            system_.unlink(path_.constData());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    const QByteArray& path() const { return path_; }
    void placed() { placed_ = true; }
    Descriptor fd;

private:
    StoreSystem& system_;
    QByteArray path_;
    bool placed_ = false;
};

bool folderRefuses(int error) {
    return error == EACCES || error == EPERM;
}

// The folder's entry for the file, brought to the disk so that the rename outlasts a power
// cut. A folder that cannot be opened for that, or a file system that flushes no folder
// (EINVAL), leaves it to the system.
int flushFolder(StoreSystem& system, const QByteArray& folder) {
    const Descriptor dir(system,
                         system.open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.get() < 0 || system.fsync(dir.get()) == 0 || errno == EINVAL) {
        return 0;
    }
    return errno;
}

// The old way, for a folder that takes no new file: the table at offset 0 of the file itself,
// its room reserved first so that a full disk refuses the write before any byte changes.
FileOutcome writeInPlace(StoreSystem& system, const ResultsFile::Sync& sync, int fd,
                         const QByteArray& bytes) {
    if (const int error = reserve(system, fd, FALLOC_FL_KEEP_SIZE, off_t(bytes.size()));
        error != 0) {
        return FileOutcome::failed(FileOutcome::Step::Reserve, error);
    }
    qsizetype put = 0;
    if (const int error = putAll(system, fd, bytes.constData(), bytes.size(), 0, &put);
        error != 0) {
        return FileOutcome::failed(FileOutcome::Step::Write, error, put > 0);
    }
    if (flush(system, sync, fd) != 0) {
        return FileOutcome::failed(FileOutcome::Step::Sync, errno, true);
    }
    return {FileOutcome::Kind::Done, FileOutcome::Step::NoStep, 0, true};
}

// The bytes of the new file: `bytes`, then the old file's from there on. Nothing of the old
// file changes: a failure leaves it whole.
FileOutcome fillNewFile(StoreSystem& system, const ResultsFile::Sync& sync, const Visit& visit,
                        int out, const QByteArray& bytes) {
    const off_t oldSize = visit.locked.st_size;
    const off_t newSize = std::max(oldSize, off_t(bytes.size()));
    if (const int error = reserve(system, out, 0, newSize); error != 0) {
        return FileOutcome::failed(FileOutcome::Step::Reserve, error);
    }
    if (const int error = putAll(system, out, bytes.constData(), bytes.size(), 0); error != 0) {
        return FileOutcome::failed(FileOutcome::Step::Write, error);
    }
    QByteArray chunk(kCopyBytes, Qt::Uninitialized);
    for (off_t at = bytes.size(); at < oldSize;) {
        const ssize_t n = system.pread(visit.file.get(), chunk.data(),
                                       size_t(std::min(off_t(chunk.size()), oldSize - at)), at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return FileOutcome::failed(FileOutcome::Step::Read, errno);
        }
        if (n == 0) {
            break;
        }
        if (const int error = putAll(system, out, chunk.constData(), n, at); error != 0) {
            return FileOutcome::failed(FileOutcome::Step::Write, error);
        }
        at += n;
    }
    if (flush(system, sync, out) != 0) {
        return FileOutcome::failed(FileOutcome::Step::Sync, errno);
    }
    return {};
}

// The new table in a new file beside the old one, which it then replaces in one rename.
FileOutcome writeReplacing(StoreSystem& system, const ResultsFile::Sync& sync,
                           const QByteArray& path, const Visit& visit, const QByteArray& bytes) {
    const QByteArray target = targetOf(system, path);
    // Only the holder of the lock writes this name: what stands there was left by a copy that
    // ended part way.
    NewFile fresh(system, target + ".new");
    const QByteArray& freshPath = fresh.path();
    if (system.unlink(freshPath.constData()) != 0 && errno != ENOENT) {
        if (folderRefuses(errno)) {
            return writeInPlace(system, sync, visit.file.get(), bytes);
        }
        return FileOutcome::failed(FileOutcome::Step::Open, errno);
    }
    fresh.fd.reset(system.open(freshPath.constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | kOpenFlags, 0600));
    const int out = fresh.fd.get();
    if (out < 0) {
        fresh.placed();  // there is nothing to remove, and the name may be someone else's
        if (folderRefuses(errno)) {
            return writeInPlace(system, sync, visit.file.get(), bytes);
        }
        return FileOutcome::failed(FileOutcome::Step::Open, errno);
    }
    // Locked before it takes the old file's place, so that a visitor who opens it there waits
    // until this write is done, as one who opened the old file does.
    if (const int error = lock(system, out, LOCK_EX); error != 0) {
        return FileOutcome::failed(FileOutcome::Step::Lock, error);
    }
    // The owner first: changing it may clear the mode's set-id bits.
    system.fchown(out, visit.locked.st_uid, visit.locked.st_gid);
    system.fchmod(out, visit.locked.st_mode & 07777);
    if (const FileOutcome filled = fillNewFile(system, sync, visit, out, bytes);
        filled.kind != FileOutcome::Kind::Done) {
        return filled;
    }
    if (system.rename(freshPath.constData(), target.constData()) != 0) {
        // A network file system may report a rename that its server made: what stands at the
        // path decides.
        const int error = errno;
        struct stat now {
        }, written{};
        if (system.stat(target.constData(), &now) != 0 || system.fstat(out, &written) != 0 ||
            !sameFile(now, written)) {
            return FileOutcome::failed(FileOutcome::Step::Write, error);
        }
    }
    fresh.placed();
    if (const int error = flushFolder(system, folderOf(target)); error != 0) {
        return FileOutcome::failed(FileOutcome::Step::Sync, error, true);
    }
    return {FileOutcome::Kind::Done, FileOutcome::Step::NoStep, 0, true};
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
    StoreSystem& system = system_ != nullptr ? *system_ : StoreSystem::direct();
    Visit visit(system);
    const FileOutcome opened = openLocked(system, path_, false, visit);
    if (opened.kind != FileOutcome::Kind::Done) {
        return opened;
    }
    return readAll(system, visit.file.get(), bytes);
}

FileOutcome ResultsFile::update(const Change& change) const {
    StoreSystem& system = system_ != nullptr ? *system_ : StoreSystem::direct();
    Visit visit(system);
    const FileOutcome opened = openLocked(system, path_, true, visit);
    if (opened.kind != FileOutcome::Kind::Done) {
        return opened;
    }
    QByteArray now;
    const FileOutcome read = readAll(system, visit.file.get(), now);
    if (read.kind != FileOutcome::Kind::Done) {
        return read;
    }
    const std::optional<QByteArray> changed = change(now);
    if (!changed) {
        return {};
    }
    return writeReplacing(system, sync_, path_, visit, *changed);
}

}  // namespace pylko
