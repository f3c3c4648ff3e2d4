#pragma once
// Runs some of a test as an unprivileged user, so that permission bits are tested also where the
// tests run as root (as CI does).

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace bp::test {

/// Runs body in a child process as the user nobody (group nogroup, no supplementary groups) when
/// this process is root, for whom permission bits stop nothing; otherwise runs it here. A folder
/// named in handOver is given to nobody first, and the child checks that it can write there. The
/// child's failures are printed as it runs; it tells them to the parent by its exit status.
inline void AsUnprivilegedUser(const std::function<void()>& body, const std::string& handOver = {}) {
    if (geteuid() != 0) {
        body();
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user nobody";
    const group* nogroup = getgrnam("nogroup");
    const gid_t gid = nogroup ? nogroup->gr_gid : nobody->pw_gid;
    const uid_t uid = nobody->pw_uid;
    if (!handOver.empty()) {
        ASSERT_EQ(chown(handOver.c_str(), uid, gid), 0) << handOver << ": " << strerror(errno);
    }
    std::fflush(stdout);
    pid_t pid = fork();
    ASSERT_GE(pid, 0) << strerror(errno);
    if (pid == 0) {
        // The order matters: groups and group id can only be changed while still root.
        if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) {
            std::printf("cannot become nobody: %s\n", strerror(errno));
            std::fflush(stdout);
            _exit(2);
        }
        if (geteuid() == 0 || (!handOver.empty() && access(handOver.c_str(), W_OK) != 0)) _exit(3);
        body();
        std::fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << strerror(errno);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the body run as nobody failed (2: cannot become nobody; 3: still root "
                                         "or the handed-over folder is out of reach; 1: see its failures above)";
}

}  // namespace bp::test
