// The CPU count follows the process's affinity, not the machine's hardware threads.
#include "utility/cpus.h"

#include <sched.h>

#include "tests/common/child.h"

namespace bp {
namespace {

TEST(UsableCpuCount, FollowsTheAffinityMask) {
    if (test::ChildPart() == "one-cpu") {
        EXPECT_EQ(UsableCpuCount(), 1);
        return;
    }
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(UsableCpuCount(), CPU_COUNT(&set));
    test::ChildOptions options;
    options.cpu = 0;
    test::ChildEnd end = test::RunPartInChild("one-cpu", options);
    EXPECT_TRUE(test::ChildPassed(end)) << end.output;
}

}  // namespace
}  // namespace bp
