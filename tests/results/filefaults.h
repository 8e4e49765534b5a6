// SPDX-License-Identifier: MIT
// Faults of the file system that the results file must survive, for tests of the file and
// of the results window.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace pylko {

namespace filefaults {

// Makes a file or directory unwritable, also for root (which ignores permission bits) by the
// immutable flag. Undone when it goes out of scope.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) : path_(QFile::encodeName(path)) {
        ::chmod(path_.constData(), 0555);
        setImmutable(true);
    }
    ~ReadOnly() {
        setImmutable(false);
        ::chmod(path_.constData(), 0755);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    // Whether the path really refuses writes here (the flag needs a file system that has it).
    bool holds() const { return ::access(path_.constData(), W_OK) != 0; }

private:
    void setImmutable(bool on) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QByteArray path_;
};

// A small tmpfs over the directory `dir`, filled up so that not one more block fits.
// Mounting needs root and a system that allows it: holds() says whether it worked.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString& dir) : dir_(QFile::encodeName(dir)) {
        mounted_ = ::mount("tmpfs", dir_.constData(), "tmpfs", 0, "size=64k") == 0;
        if (mounted_) {
            QFile filler(dir + QStringLiteral("/filler"));
            if (filler.open(QIODevice::WriteOnly)) {
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size() && filler.flush()) {
                }
            }
        }
    }
    ~FullFileSystem() {
        if (mounted_) {
            ::umount(dir_.constData());
        }
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    bool holds() const { return mounted_; }

private:
    QByteArray dir_;
    bool mounted_ = false;
};

// A ramfs over the directory `dir`: a file system that cannot reserve room for a file
// (fallocate says EOPNOTSUPP), as some network and FUSE file systems cannot either. Needs
// root and a system that allows mounting: holds() says whether it worked.
class NoReservationFileSystem {
public:
    explicit NoReservationFileSystem(const QString& dir) : dir_(QFile::encodeName(dir)) {
        mounted_ = ::mount("ramfs", dir_.constData(), "ramfs", 0, nullptr) == 0;
    }
    ~NoReservationFileSystem() {
        if (mounted_) {
            ::umount(dir_.constData());
        }
    }
    NoReservationFileSystem(const NoReservationFileSystem&) = delete;
    NoReservationFileSystem& operator=(const NoReservationFileSystem&) = delete;
    bool holds() const { return mounted_; }

private:
    QByteArray dir_;
    bool mounted_ = false;
};

// Holds the advisory lock on a file, as another program in the middle of a write (LOCK_EX)
// or of a read (LOCK_SH) would, until it goes or is released.
class HeldLock {
public:
    explicit HeldLock(const QString& path, int how = LOCK_EX)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) {
        held_ = fd_ >= 0 && ::flock(fd_, how | LOCK_NB) == 0;
    }
    ~HeldLock() { release(); }
    void release() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
        held_ = false;
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool holds() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

}  // namespace filefaults

}  // namespace pylko
