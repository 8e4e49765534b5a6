// SPDX-License-Identifier: MIT
#include "results/storesystem.h"

#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace pylko {

// Hands each call to the system function of the same name, or to fcntl for lockRange(), and
// returns its result with errno as the call left it. Failures, interrupted calls and short counts
// are therefore the caller's to handle. The leading :: is needed: without it the name would find
// the method itself.
StoreSystem& StoreSystem::direct() {
    // Made on first use; it has no data of its own, so all callers can share it.
    static StoreSystem system;
    return system;
}

int StoreSystem::stat(const char* path, struct stat* st) {
    return ::stat(path, st);
}
int StoreSystem::lstat(const char* path, struct stat* st) {
    return ::lstat(path, st);
}
int StoreSystem::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int StoreSystem::close(int fd) {
    return ::close(fd);
}
int StoreSystem::fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
int StoreSystem::flock(int fd, int how) {
    return ::flock(fd, how);
}
int StoreSystem::lockRange(int fd, int command, struct flock* range) {
    return ::fcntl(fd, command, range);
}
// The offset comes with each call, so the descriptor's own file position is neither used nor
// moved.
ssize_t StoreSystem::pread(int fd, void* buffer, std::size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}
ssize_t StoreSystem::pwrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    return ::pwrite(fd, buffer, size, offset);
}
int StoreSystem::fallocate(int fd, int mode, off_t offset, off_t length) {
    return ::fallocate(fd, mode, offset, length);
}
int StoreSystem::fsync(int fd) {
    return ::fsync(fd);
}
int StoreSystem::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int StoreSystem::fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
int StoreSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int StoreSystem::unlink(const char* path) {
    return ::unlink(path);
}

}  // namespace pylko
