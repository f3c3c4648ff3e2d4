// Replays every kept fuzz input (tests/data/fuzz/<target>/) through its target's body: an input that
// once crashed, leaked or broke a check must now pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/targets.h"

namespace fs = std::filesystem;

TEST(FuzzReplay, EveryKeptInputPassesItsTarget) {
    const fs::path root = fs::path(BP_TEST_DATA) / "fuzz";
    int replayed = 0;
    for (const bp::fuzz::Target& t : bp::fuzz::kTargets) {
        const fs::path dir = root / t.name;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            SCOPED_TRACE(e.path().string());
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(t.body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            replayed++;
        }
    }
    // The folder holds inputs: a path gone wrong would otherwise pass by replaying nothing.
    EXPECT_GT(replayed, 0);
}
