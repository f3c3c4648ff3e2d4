// The child-process harness: a part's failure reaches the parent, and the child's setup (a small disk,
// one CPU, an address-space limit) is the one asked for.
#include <sched.h>
#include <sys/statvfs.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "tests/common/child.h"

namespace bp::test {
namespace {

TEST(Child, APartsFailureReachesTheParent) {
    // The same body runs in the parent and, started again by RunPartInChild, in the child; each
    // part returns before the parent's code runs.
    if (ChildPart() == "fails") {
        ADD_FAILURE() << "planted failure";
        return;
    }
    if (ChildPart() == "passes") return;
    ChildEnd failed = RunPartInChild("fails");
    // ran comes from the child's "[ RUN ]" line in its output, so a child that never started the
    // test is told apart from a failing test.
    EXPECT_TRUE(failed.ran) << failed.output;
    EXPECT_FALSE(ChildPassed(failed)) << failed.output;
    EXPECT_NE(failed.output.find("planted failure"), std::string::npos) << failed.output;
    ChildEnd passed = RunPartInChild("passes");
    EXPECT_TRUE(ChildPassed(passed)) << passed.output;
}

TEST(Child, GetsItsDiskCpuAndEnvironment) {
    if (ChildPart() == "setup") {
        struct statvfs disk {};
        ASSERT_EQ(statvfs(ChildFolder().c_str(), &disk), 0);
        // A total of 1 MiB or less shows that statvfs sees the child's own tmpfs and not the disk
        // beneath it.
        EXPECT_LE(uint64_t(disk.f_blocks) * disk.f_frsize, uint64_t(1) << 20);
        cpu_set_t set;
        ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
        EXPECT_EQ(CPU_COUNT(&set), 1);
        EXPECT_TRUE(CPU_ISSET(0, &set));
        const char* extra = std::getenv("BP_TEST_EXTRA");
        EXPECT_STREQ(extra ? extra : "", "yes");
        return;
    }
    ChildOptions options;
    options.tmpfsBytes = 1 << 20;
    options.cpu = 0;
    options.env = {"BP_TEST_EXTRA=yes"};
    ChildEnd end = RunPartInChild("setup", options);
    EXPECT_TRUE(ChildPassed(end)) << end.output;
}

TEST(Child, LimitedAddressSpaceRefusesALargeAllocation) {
    if (ChildPart() == "limited") {
        // The limit is 64 MiB above what is mapped now, so a 512 MiB vector cannot fit while a 1
        // MiB one still can.
        LimitAddressSpace(64 << 20);
        EXPECT_THROW(std::vector<char>(size_t(512) << 20), std::bad_alloc);
        std::vector<char> small(size_t(1) << 20);  // still room for small ones
        EXPECT_EQ(small.size(), size_t(1) << 20);
        return;
    }
    ChildEnd end = RunPartInChild("limited");
    EXPECT_TRUE(ChildPassed(end)) << end.output;
}

}  // namespace
}  // namespace bp::test
