#pragma once
// A real disk that fills: a small tmpfs, mounted in a mount namespace of a child process's own, so
// that writes fail with ENOSPC as they do on a full disk, and nothing outside the child sees it.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bp::test {

namespace small_disk_detail {

inline bool WriteProcFile(const char* path, const std::string& text) {
    int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return ok;
}

}  // namespace small_disk_detail

/// Runs body(folder) in a child process, with a fresh tmpfs of `bytes` bytes (whole pages) mounted at
/// folder. Root gets a mount namespace of its own; anyone else a user namespace too, in which they
/// are root. The child's failures are printed as it runs; it tells them to the parent by its exit
/// status.
inline void OnASmallDisk(size_t bytes, const std::function<void(const std::string& folder)>& body) {
    char name[] = "/tmp/bp-small-disk-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr) << strerror(errno);
    const std::string folder = name;
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    std::fflush(stdout);
    pid_t pid = fork();
    ASSERT_GE(pid, 0) << strerror(errno);
    if (pid == 0) {
        // A forked child has one thread, as a new user namespace requires.
        auto fail = [](const char* what) {
            std::printf("cannot mount a small disk: %s: %s\n", what, strerror(errno));
            std::fflush(stdout);
            _exit(2);
        };
        if (geteuid() == 0) {
            if (unshare(CLONE_NEWNS) != 0) fail("unshare(CLONE_NEWNS)");
        } else {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) fail("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
            if (!small_disk_detail::WriteProcFile("/proc/self/setgroups", "deny") ||
                !small_disk_detail::WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !small_disk_detail::WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                fail("mapping the user");
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) fail("making mounts private");
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) fail("mount tmpfs");
        body(folder);
        std::fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << strerror(errno);
    rmdir(folder.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the body on a small disk failed (2: the disk could not be mounted; "
                                         "1: see its failures above)";
}

/// Fills the disk of folder with the file folder/filler, then frees `leave` bytes of it again (whole
/// pages). Returns false when the filler cannot be made or the disk does not fill.
inline bool FillTheDisk(const std::string& folder, size_t leave = 0) {
    const std::string path = folder + "/filler";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    std::vector<char> block(1 << 16, 'x');
    off_t size = 0;
    for (;;) {
        ssize_t n = write(fd, block.data(), block.size());
        if (n > 0) {
            size += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    const bool full = errno == ENOSPC;
    bool ok = full && ftruncate(fd, size > off_t(leave) ? size - off_t(leave) : 0) == 0;
    close(fd);
    return ok;
}

}  // namespace bp::test
