// SPDX-License-Identifier: MIT
// A slow disk under the results file, preloaded into the program (LD_PRELOAD): every read
// of a file named pylko.rnk takes PYLKO_SLOW_READ_MS milliseconds more, and every flush of a
// file in the results folder PYLKO_SLOW_SYNC_MS more, as on a sleeping or network disk.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long delay_of(const char* variable) {
    const char* text = getenv(variable);
    return text != NULL ? strtol(text, NULL, 10) : 0;
}

static void wait_ms(long ms) {
    struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// Whether `fd` names a file whose path holds `part`.
static int names(int fd, const char* part) {
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) {
        return 0;
    }
    path[n] = '\0';
    return strstr(path, part) != NULL;
}

static void slow_read(int fd) {
    const int saved = errno;
    const long ms = delay_of("PYLKO_SLOW_READ_MS");
    if (ms > 0 && names(fd, "pylko.rnk")) {
        wait_ms(ms);
    }
    errno = saved;
}

static void slow_sync(int fd) {
    const int saved = errno;
    const long ms = delay_of("PYLKO_SLOW_SYNC_MS");
    if (ms > 0 && names(fd, "/pylko/")) {
        wait_ms(ms);
    }
    errno = saved;
}

ssize_t read(int fd, void* buffer, size_t count) {
    static ssize_t (*next)(int, void*, size_t);
    if (next == NULL) {
        next = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    }
    slow_read(fd);
    return next(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    static ssize_t (*next)(int, void*, size_t, off_t);
    if (next == NULL) {
        next = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread");
    }
    slow_read(fd);
    return next(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    static ssize_t (*next)(int, void*, size_t, off_t);
    if (next == NULL) {
        next = (ssize_t(*)(int, void*, size_t, off_t))dlsym(RTLD_NEXT, "pread64");
    }
    slow_read(fd);
    return next(fd, buffer, count, offset);
}

int fsync(int fd) {
    static int (*next)(int);
    if (next == NULL) {
        next = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    }
    slow_sync(fd);
    return next(fd);
}

int fdatasync(int fd) {
    static int (*next)(int);
    if (next == NULL) {
        next = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    }
    slow_sync(fd);
    return next(fd);
}
