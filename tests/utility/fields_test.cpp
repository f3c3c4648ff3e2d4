/*
 * Tests the raw field readers for little-endian and big-endian 32-bit integers, big-endian 16-bit
 * integers, doubles and floats. Placed copies the test bytes into a padded buffer at offsets of 0,
 * 1, 3 or 5, so each reader is also tried on addresses that are not aligned to the field's size.
 * The last test checks that reading leaves the source bytes unchanged.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <vector>

#include "utility/utility.h"

using namespace bp;

namespace {

// Places bytes at a given offset inside a larger buffer, so that reads from odd addresses are covered.
struct Placed {
    std::vector<unsigned char> buf;
    const unsigned char* at;
    // The buffer is filled with 0xAA and has 8 spare bytes after the field, so a reader that
    // strays past its bytes picks up 0xAA rather than a zero that could happen to match.
    Placed(std::initializer_list<unsigned char> bytes, size_t offset) : buf(offset + bytes.size() + 8, 0xAA) {
        std::copy(bytes.begin(), bytes.end(), buf.begin() + long(offset));
        at = buf.data() + offset;
    }
};

TEST(RawFieldReaders, IntegersInBothOrders) {
    for (size_t offset : {0u, 1u, 3u}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(ReadInt32(Placed({0x10, 0x27, 0x00, 0x00}, offset).at), 10000);
        EXPECT_EQ(ReadInt32(Placed({0xFF, 0xFF, 0xFF, 0xFF}, offset).at), -1);
        // A count of 2^31 or more comes back negative.
        EXPECT_EQ(ReadInt32(Placed({0x00, 0x00, 0x00, 0x80}, offset).at), INT32_MIN);
        EXPECT_EQ(ReadInt32BE(Placed({0x00, 0x00, 0x27, 0x10}, offset).at), 10000u);
        EXPECT_EQ(ReadInt32BE(Placed({0x80, 0x00, 0x00, 0x01}, offset).at), 0x80000001u);
        EXPECT_EQ(ReadInt16BE(Placed({0x12, 0x34}, offset).at), 0x1234);
        EXPECT_EQ(ReadInt16BE(Placed({0xFF, 0x01}, offset).at), 0xFF01);
    }
}

TEST(RawFieldReaders, RealsInBothOrders) {
    for (size_t offset : {0u, 1u, 5u}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(ReadDouble(Placed({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, offset).at), 1.0);
        EXPECT_EQ(ReadDoubleBE(Placed({0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, offset).at), 1.0);
        EXPECT_EQ(ReadFloat(Placed({0x00, 0x00, 0x80, 0x3F}, offset).at), 1.0f);
        EXPECT_EQ(ReadFloatBE(Placed({0x3F, 0x80, 0x00, 0x00}, offset).at), 1.0f);
        // A value whose bytes all differ pins the byte order completely.
        double d = -1234.5678e-3;
        unsigned char le[8], be[8];
        std::memcpy(le, &d, 8);
        // be holds the bytes of le in reverse order, so the two readers must agree on the same
        // double.
        for (int k = 0; k < 8; k++) be[k] = le[7 - k];
        EXPECT_EQ(ReadDouble(le), d);
        EXPECT_EQ(ReadDoubleBE(be), d);
    }
}

TEST(RawFieldReaders, SourceIsNotWritten) {
    const unsigned char bytes[4] = {1, 2, 3, 4};
    (void)ReadInt32BE(bytes);
    (void)ReadFloatBE(bytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
}

}  // namespace
