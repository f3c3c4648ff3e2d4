#pragma once
// Pieces of a test that run in a child process: the test program is started again (fork and exec at
// once, so that no copy of a running Qt process goes on in a fork) with a filter naming the running
// test and BP_TEST_PART naming which of its pieces to run; the test asks ChildPart() and runs that
// piece. The child can get a small disk of its own (a tmpfs in a mount namespace of its own), run as
// nobody, run on one CPU, and limit its own address space.
//
//   TEST(Suite, Name) {
//       if (ChildPart() == "limited") { LimitAddressSpace(64 << 20); ...expectations...; return; }
//       ChildEnd end = RunPartInChild("limited");
//       EXPECT_TRUE(ChildPassed(end)) << end.output;
//   }

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace bp::test {

/// Which piece of the test this process runs for its parent; "" in a process that is no such child.
inline std::string ChildPart() {
    const char* part = std::getenv("BP_TEST_PART");
    return part ? part : "";
}

/// The folder the parent handed the child (its small disk, when it has one); "" when none.
inline std::string ChildFolder() {
    const char* folder = std::getenv("BP_TEST_FOLDER");
    return folder ? folder : "";
}

struct ChildOptions {
    std::vector<std::string> env;  ///< further NAME=VALUE entries of the child's environment
    /// > 0: a fresh tmpfs of this many bytes (whole pages) is mounted at folder, in a mount namespace
    /// of the child's own (with a user namespace too when not root); with folder empty, a new folder
    /// under /tmp is made for it and removed afterwards.
    size_t tmpfsBytes = 0;
    std::string folder;     ///< handed to the child as BP_TEST_FOLDER
    bool asNobody = false;  ///< when root: the child runs as nobody (group nogroup, no other groups)
    int cpu = -1;           ///< >= 0: the child may run on this CPU only
};

struct ChildEnd {
    bool exited = false;  ///< ended by exit, not by a signal
    int code = -1;        ///< its exit status
    int signal = 0;       ///< the signal that ended it
    bool ran = false;     ///< the test started in the child (a filter that matches nothing runs none)
    std::string output;   ///< what it printed, standard output and error together
};

/// The child ran the test and ended with status 0.
inline bool ChildPassed(const ChildEnd& end) { return end.exited && end.code == 0 && end.ran; }

namespace child_detail {

// Between fork and exec only system calls: the strings are made before the fork.
inline void Fail(const char* what) {
    const char* reason = std::strerror(errno);  // a table lookup for the common errors
    [[maybe_unused]] ssize_t ignored = write(2, "child setup failed: ", 20);
    ignored = write(2, what, std::strlen(what));
    ignored = write(2, ": ", 2);
    ignored = write(2, reason, std::strlen(reason));
    ignored = write(2, "\n", 1);
    _exit(125);
}

inline void WriteProcFile(const char* path, const std::string& text) {
    int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0 || write(fd, text.data(), text.size()) != ssize_t(text.size())) Fail(path);
    close(fd);
}

}  // namespace child_detail

/// Runs the current test again in a new process of this test program with BP_TEST_PART=part, set up as
/// options say, and waits for it. The child's own failures are in its output and its exit status.
inline ChildEnd RunPartInChild(const std::string& part, const ChildOptions& options = {}) {
    ChildEnd end;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (!info) {
        end.output = "RunPartInChild called outside a test";
        return end;
    }
    const std::string testName = std::string(info->test_suite_name()) + "." + info->name();

    char exe[4096];
    const ssize_t exeLength = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (exeLength <= 0) {
        end.output = std::string("/proc/self/exe: ") + std::strerror(errno);
        return end;
    }
    exe[exeLength] = 0;

    std::string folder = options.folder;
    bool madeFolder = false;
    if (options.tmpfsBytes > 0 && folder.empty()) {
        char name[] = "/tmp/bp-child-disk-XXXXXX";
        if (!mkdtemp(name)) {
            end.output = std::string("mkdtemp: ") + std::strerror(errno);
            return end;
        }
        folder = name;
        madeFolder = true;
    }

    // Everything the child needs, made before the fork.
    std::vector<std::string> args = {exe, "--gtest_filter=" + testName};
    std::vector<std::string> env;
    for (char** e = environ; *e; e++)
        if (std::strncmp(*e, "BP_TEST_PART=", 13) != 0 && std::strncmp(*e, "BP_TEST_FOLDER=", 15) != 0)
            env.push_back(*e);
    env.push_back("BP_TEST_PART=" + part);
    if (!folder.empty()) env.push_back("BP_TEST_FOLDER=" + folder);
    env.insert(env.end(), options.env.begin(), options.env.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const bool root = geteuid() == 0;
    const std::string tmpfsOptions = "size=" + std::to_string(options.tmpfsBytes) + ",mode=0700";
    const std::string uidMap = "0 " + std::to_string(getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(getgid()) + " 1";
    uid_t nobodyUid = 0;
    gid_t nobodyGid = 0;
    const bool dropToNobody = options.asNobody && root;
    if (dropToNobody) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            end.output = "no user nobody";
            return end;
        }
        const group* nogroup = getgrnam("nogroup");
        nobodyUid = nobody->pw_uid;
        nobodyGid = nogroup ? nogroup->gr_gid : nobody->pw_gid;
    }
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (options.cpu >= 0) CPU_SET(options.cpu, &cpus);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        end.output = std::string("pipe: ") + std::strerror(errno);
        return end;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        using child_detail::Fail;
        // Ends with the parent (a test run stopped by its time limit leaves no child behind).
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(125);
        if (dup2(pipeFds[1], 1) < 0 || dup2(pipeFds[1], 2) < 0) _exit(125);
        if (options.tmpfsBytes > 0) {
            if (root) {
                if (unshare(CLONE_NEWNS) != 0) Fail("unshare(CLONE_NEWNS)");
            } else {
                // A forked child has one thread, as a new user namespace requires.
                if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) Fail("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
                child_detail::WriteProcFile("/proc/self/setgroups", "deny");
                child_detail::WriteProcFile("/proc/self/uid_map", uidMap);
                child_detail::WriteProcFile("/proc/self/gid_map", gidMap);
            }
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) Fail("making mounts private");
            if (mount("tmpfs", folder.c_str(), "tmpfs", 0, tmpfsOptions.c_str()) != 0) Fail("mount tmpfs");
        }
        if (options.cpu >= 0 && sched_setaffinity(0, sizeof cpus, &cpus) != 0) Fail("sched_setaffinity");
        // The order matters: groups and group id can only be changed while still root.
        if (dropToNobody && (setgroups(0, nullptr) != 0 || setresgid(nobodyGid, nobodyGid, nobodyGid) != 0 ||
                             setresuid(nobodyUid, nobodyUid, nobodyUid) != 0))
            Fail("becoming nobody");
        execve(exe, argv.data(), envp.data());
        Fail(exe);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        end.output = std::string("fork: ") + std::strerror(errno);
        return end;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            end.output.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (madeFolder) rmdir(folder.c_str());
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.ran = end.output.find("[ RUN      ] " + testName) != std::string::npos;
    return end;
}

/// Limits this process's address space to what it maps now plus extra bytes, so that the next
/// allocations beyond that fail: null from malloc, std::bad_alloc from new (in the sanitizer build too,
/// through tests/common/asan_oom.cpp, which every test program links there).
inline void LimitAddressSpace(size_t extra) {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    ASSERT_GT(pages, 0u) << "/proc/self/statm cannot be read";
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0) << std::strerror(errno);
    limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0) << std::strerror(errno);
}

}  // namespace bp::test
