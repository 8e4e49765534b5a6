// SPDX-License-Identifier: MIT
// The system calls the results store makes, in one place: the program runs them as they
// are, and a test replaces some of them to stage what another program or a failing disk
// does between two of them (a file replaced between the open and the lock, a short write,
// a failing flush).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace pylko {

class StoreSystem {
public:
    virtual ~StoreSystem() = default;

    // The one the program uses: each call goes straight to the system.
    static StoreSystem& direct();

    virtual int stat(const char* path, struct stat* st);
    virtual int lstat(const char* path, struct stat* st);
    virtual int open(const char* path, int flags, mode_t mode);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* st);
    virtual int flock(int fd, int how);
    // fcntl with a struct flock: the F_OFD_* locks on the side file.
    virtual int lockRange(int fd, int command, struct flock* range);
    virtual ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset);
    virtual ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset);
    virtual int fallocate(int fd, int mode, off_t offset, off_t length);
    virtual int fsync(int fd);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
};

}  // namespace pylko
