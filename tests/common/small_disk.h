#pragma once
// A real disk that fills: a small tmpfs, mounted in a mount namespace of a child process's own, so
// that writes fail with ENOSPC as they do on a full disk, and nothing outside the child sees it.

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/child.h"

namespace bp::test {

/// Runs body(folder) in a child, with a fresh tmpfs of `bytes` bytes (whole pages) mounted at folder.
/// The child is this test program started again on the running test (tests/common/child.h), so
/// everything of the test before the call runs again there, and the test goes on to its end there
/// after body: call it last. The parent runs no body; it fails when the child fails, with the child's
/// output.
inline void OnASmallDisk(size_t bytes, const std::function<void(const std::string& folder)>& body) {
    static const std::string kPart = "small-disk";
    if (ChildPart() == kPart) {
        ASSERT_FALSE(ChildFolder().empty()) << "the child got no folder";
        body(ChildFolder());
        return;
    }
    ChildOptions options;
    options.tmpfsBytes = bytes;
    const ChildEnd end = RunPartInChild(kPart, options);
    EXPECT_TRUE(ChildPassed(end)) << "the body on a small disk failed:\n" << end.output;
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
