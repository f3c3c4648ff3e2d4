#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "utility/utility.h"

using namespace bp;

namespace {

// The generator's next value after x.
uint32_t Step(uint32_t x) { return x * 1664525u + 1013904223u; }

// The k-th value (1-based) of the sequence of a fresh program, from its first value.
uint32_t FreshValue(int k) {
    uint32_t x = 950015927u;
    for (int i = 1; i < k; i++) x = Step(x);
    return x;
}

// The seed is program-wide, so fresh-program values are taken in a child process. The
// "threadsafe" style re-executes the test binary for this one test, so nothing drawn earlier in
// this process reaches the child. Each child prints what it saw, so a failure shows the values.
class FreshRandom : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Child bodies: each prints what it drew and exits 0 when it matches a fresh program's sequence.
[[noreturn]] void FirstThreeValues() {
    const uint32_t a = NextRandom(), b = NextRandom(), c = NextRandom();
    std::fprintf(stderr, "%u %u %u", a, b, c);
    std::exit(a == 950015927u && b == 920785322u && c == 3532494081u ? 0 : 1);
}

[[noreturn]] void FirstUniform() {
    const double r = Random01();
    std::fprintf(stderr, "%.17g", r);
    std::exit(r == 0.2211928198163381 && r == 950015927 / 4294967295.0 ? 0 : 1);
}

// The first pair is accepted at once; the second call needs four attempts (eight uniform
// numbers), so the next generator value is the eleventh.
[[noreturn]] void FirstPairs() {
    double z1, z2, w1, w2;
    GaussianPair(&z1, &z2);
    GaussianPair(&w1, &w2);
    const uint32_t next = NextRandom();
    std::fprintf(stderr, "%.9f %.9f %u", z1, z2, next);
    const bool ok = std::fabs(z1 - -0.663140) < 1e-6 && std::fabs(z2 - -0.679327) < 1e-6 && next == FreshValue(11);
    std::exit(ok ? 0 : 1);
}

// Gaussian keeps no partner: two calls use as many numbers as two pairs, and the first value is
// the first pair's z1.
[[noreturn]] void FirstGaussians() {
    const double g1 = Gaussian();
    (void)Gaussian();
    const uint32_t next = NextRandom();
    std::fprintf(stderr, "%.9f %u", g1, next);
    std::exit(std::fabs(g1 - -0.663140) < 1e-6 && next == FreshValue(11) ? 0 : 1);
}

TEST_F(FreshRandom, FirstValues) {
    EXPECT_EXIT(FirstThreeValues(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(FirstUniform(), testing::ExitedWithCode(0), "");
}

TEST_F(FreshRandom, GaussianPairs) {
    EXPECT_EXIT(FirstPairs(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(FirstGaussians(), testing::ExitedWithCode(0), "");
}

TEST(RandomNumbers, SequenceAndUniformScale) {
    uint32_t prev = NextRandom();
    for (int i = 0; i < 5; i++) {
        uint32_t next = NextRandom();
        EXPECT_EQ(next, Step(prev));
        prev = next;
    }
    // Random01 divides by 2^32 − 1, not 2^32.
    const uint32_t expected = Step(prev);
    EXPECT_EQ(Random01(), expected / 4294967295.0);
}

TEST(RandomNumbers, GaussianMomentsOverManyDraws) {
    // Catches a wrong factor in the polar method: mean 0 and variance 1 within sampling error.
    const int n = 200000;
    double sum = 0, sumSq = 0;
    for (int i = 0; i < n / 2; i++) {
        double z1, z2;
        GaussianPair(&z1, &z2);
        sum += z1 + z2;
        sumSq += z1 * z1 + z2 * z2;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 0.0, 0.01);
    EXPECT_NEAR(sumSq / n - mean * mean, 1.0, 0.02);
}

}  // namespace
