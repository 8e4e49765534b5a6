// SPDX-License-Identifier: MIT
// The results store's system calls as the system makes them, but for what a test stages
// before any of them: another program replacing the file between the open and the lock, a
// disk that takes half a write and then no more, a flush that fails. Each call is recorded
// with the path it names or the path of its descriptor.
#pragma once

#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

#include "results/storesystem.h"

namespace pylko {

class StagedSystem : public StoreSystem {
public:
    enum class Call { Stat, Lstat, Open, Fstat, Flock, Pread, Pwrite, Fsync, Rename, Unlink };
    struct Record {
        Call call;
        QByteArray path;  // the path named, or the descriptor's
    };

    // Runs before each call with its path: a value it returns (errno set by it) is the call's
    // answer, and the system is not asked.
    std::function<std::optional<long>(Call, const QByteArray& path)> before;
    // Runs before each write in its place when set; `direct` writes as the system does.
    std::function<ssize_t(int fd, const void* buffer, std::size_t size, off_t offset)> write;

    // The path a descriptor has open, as the system names it.
    static QByteArray pathOf(int fd) {
        char link[4096];
        const std::string proc = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(proc.c_str(), link, sizeof link);
        return n > 0 ? QByteArray(link, n) : QByteArray();
    }
    ssize_t direct(int fd, const void* buffer, std::size_t size, off_t offset) {
        return StoreSystem::pwrite(fd, buffer, size, offset);
    }
    int count(Call call, const QByteArray& path) const {
        const std::lock_guard<std::mutex> hold(mutex_);
        int n = 0;
        for (const Record& r : records_) {
            n += r.call == call && r.path == path ? 1 : 0;
        }
        return n;
    }

    int stat(const char* path, struct stat* st) override {
        return staged(Call::Stat, path, [&] { return StoreSystem::stat(path, st); });
    }
    int lstat(const char* path, struct stat* st) override {
        return staged(Call::Lstat, path, [&] { return StoreSystem::lstat(path, st); });
    }
    int open(const char* path, int flags, mode_t mode) override {
        return staged(Call::Open, path, [&] { return StoreSystem::open(path, flags, mode); });
    }
    int fstat(int fd, struct stat* st) override {
        return staged(Call::Fstat, pathOf(fd), [&] { return StoreSystem::fstat(fd, st); });
    }
    int flock(int fd, int how) override {
        return staged(Call::Flock, pathOf(fd), [&] { return StoreSystem::flock(fd, how); });
    }
    ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) override {
        return staged(Call::Pread, pathOf(fd),
                      [&] { return StoreSystem::pread(fd, buffer, size, offset); });
    }
    ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset) override {
        return staged(Call::Pwrite, pathOf(fd), [&] {
            return write ? write(fd, buffer, size, offset) : direct(fd, buffer, size, offset);
        });
    }
    int fsync(int fd) override {
        return staged(Call::Fsync, pathOf(fd), [&] { return StoreSystem::fsync(fd); });
    }
    int rename(const char* from, const char* to) override {
        return staged(Call::Rename, from, [&] { return StoreSystem::rename(from, to); });
    }
    int unlink(const char* path) override {
        return staged(Call::Unlink, path, [&] { return StoreSystem::unlink(path); });
    }

private:
    template <typename Direct>
    auto staged(Call call, const QByteArray& path, Direct direct) -> decltype(direct()) {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            records_.push_back({call, path});
        }
        if (before) {
            if (const std::optional<long> answer = before(call, path)) {
                return static_cast<decltype(direct())>(*answer);
            }
        }
        return direct();
    }
    mutable std::mutex mutex_;
    std::vector<Record> records_;
};

}  // namespace pylko
