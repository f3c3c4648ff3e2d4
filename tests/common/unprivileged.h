#pragma once
// Runs some of a test as an unprivileged user, so that permission bits are tested also where the
// tests run as root (as CI does).

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/child.h"

namespace bp::test {

/// Runs body as the user nobody (group nogroup, no supplementary groups) when this process is root,
/// for whom permission bits stop nothing; otherwise runs it here. As root, the body runs in a child:
/// this test program started again as nobody on the running test (tests/common/child.h), so
/// everything of the test before the call runs again there, as nobody (what it makes, such as its
/// folders, is nobody's), and the test goes on to its end there after body: call it last. The parent
/// runs no body; it fails when the child fails, with the child's output. The child checks first that
/// it is not root and can write to the folder named in mustWrite.
inline void AsUnprivilegedUser(const std::function<void()>& body, const std::string& mustWrite = {}) {
    static const std::string kPart = "as-nobody";
    if (ChildPart() == kPart) {
        ASSERT_NE(geteuid(), 0u) << "the child is still root";
        if (!mustWrite.empty()) {
            ASSERT_EQ(access(mustWrite.c_str(), W_OK), 0) << mustWrite << ": " << strerror(errno);
        }
        body();
        return;
    }
    if (geteuid() != 0) {
        body();
        return;
    }
    ChildOptions options;
    options.asNobody = true;
    const ChildEnd end = RunPartInChild(kPart, options);
    EXPECT_TRUE(ChildPassed(end)) << "the body run as nobody failed:\n" << end.output;
}

}  // namespace bp::test
