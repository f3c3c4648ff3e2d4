#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

#include "utility/utility.h"

using namespace bp;

namespace {

// A line buffer as the comma-separated reader keeps one: kScanBound + 4 bytes, the text at the
// start, its terminator, and then `rest` in every further byte.
struct LineBuffer {
    std::vector<char> buf = std::vector<char>(size_t(kScanBound) + 4, 0);
    explicit LineBuffer(const std::string& text, char rest = 0) {
        std::fill(buf.begin(), buf.end(), rest);
        std::memcpy(buf.data(), text.data(), text.size());
        buf[text.size()] = 0;
        buf.back() = 0;
    }
    const char* c_str() const { return buf.data(); }
};

TEST(TextScan, SkippingScanners) {
    struct Case {
        const char* text;
        int pos;
        int spaces, token, graphic;
    } cases[] = {
        {"  ab", 0, 2, 0, 0},
        {"   ", 0, 3, 0, 0},    // spaces only: the terminator's index
        {"a-b c", 0, 0, 3, 3},  // the hyphen is graphic, so both stop at the space
        {"\t\n\v\f\r x", 0, 6, 0, 0},
        {"ab\x80"
         "c",
         0, 0, 2, 2},            // a high byte is neither white nor graphic
        {"x \x7F", 1, 2, 1, 1},  // DEL is neither
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" from " << c.pos);
        EXPECT_EQ(SkipSpaces(c.text, c.pos), c.spaces);
        EXPECT_EQ(SkipToken(c.text, c.pos), c.token);
        EXPECT_EQ(SkipGraphic(c.text, c.pos), c.graphic);
    }
}

TEST(TextScan, SkippingScannersStopAtTheScanBound) {
    LineBuffer spaces("", ' ');
    LineBuffer letters("", 'x');
    EXPECT_EQ(SkipSpaces(spaces.c_str() + 1, 0), kScanBound + 1);  // index kScanBound + 1 is never read
    EXPECT_EQ(SkipGraphic(letters.c_str() + 1, 0), kScanBound + 1);
    EXPECT_EQ(SkipToken(letters.c_str() + 1, 0), kScanBound + 1);
    EXPECT_EQ(SkipSpaces(spaces.c_str(), kScanBound + 2), kScanBound + 2);  // beyond it: unchanged
    EXPECT_EQ(SkipGraphic(letters.c_str(), kScanBound + 1), kScanBound + 1);
}

TEST(TextScan, WalkingCommaFields) {
    LineBuffer line("12,5,7");
    EXPECT_EQ(SkipPastComma(line.c_str(), 0), 3);
    EXPECT_EQ(SkipPastComma(line.c_str(), 3), 5);
    EXPECT_EQ(SkipPastComma(line.c_str(), 5), kScanBound + 2);  // no comma left in the buffer
    EXPECT_EQ(SkipPastComma(line.c_str(), kScanBound + 1), kScanBound + 2);
    EXPECT_EQ(SkipPastComma(line.c_str(), kScanBound + 2), kScanBound + 3);
    std::vector<std::string> fields;
    for (int pos = 0, k = 0; k < 3; k++, pos = SkipPastComma(line.c_str(), pos))
        fields.push_back(ReadCsvField(line.c_str(), pos));
    EXPECT_EQ(fields, (std::vector<std::string>{"12", "5", "7"}));
    EXPECT_EQ(ReadCsvField(line.c_str(), kScanBound + 2), "");
    EXPECT_EQ(ReadCsvField(LineBuffer(",x").c_str(), 0), "");
    EXPECT_EQ(ReadCsvField(LineBuffer(" a b ,x").c_str(), 0), " a b ");  // taken as it stands
}

TEST(TextScan, CommaScannersLookPastTheTerminatorUpToTheBound) {
    // Bytes after the terminator are read: a comma there counts for SkipPastComma, while
    // ReadCsvField still ends its field at the terminator.
    LineBuffer stale("7", ',');
    EXPECT_EQ(SkipPastComma(stale.c_str(), 0), 3);  // the comma at index 2, after the terminator
    EXPECT_EQ(ReadCsvField(stale.c_str(), 0), "7");
    // A line whose text runs to the bound: the field stops at index kScanBound.
    LineBuffer full(std::string(size_t(kScanBound) + 2, 'z'));
    EXPECT_EQ(ReadCsvField(full.c_str(), kScanBound - 1), "zz");
    EXPECT_EQ(ReadCsvField(full.c_str(), 0).size(), size_t(kScanBound) + 1);
    EXPECT_EQ(SkipPastComma(full.c_str(), 0), kScanBound + 2);
}

TEST(TextScan, ReadQuotedAndDelimited) {
    struct Case {
        std::string text;
        int from;
        std::string quoted;
        int after;
    } cases[] = {
        {"say \"hi\" now", 0, "hi", 8},
        {"no quotes", 0, "", 9 + 2},         // length plus 2
        {"open \"rest", 0, "rest", 10 + 1},  // length plus 1
        {"\"\"x", 0, "", 2},
        {"\"a\"\"b\"", 3, "b", 6},  // every quote ends a text: no escapes
        {"x", 5, "", 7},            // from beyond the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int pos = c.from;
        EXPECT_EQ(ReadQuoted(c.text.c_str(), &pos), c.quoted);
        EXPECT_EQ(pos, c.after);
    }
    int pos = 0;
    EXPECT_EQ(ReadDelimited("a|b c|d", &pos, '|'), "b c");
    EXPECT_EQ(pos, 6);
    // A delimited text longer than a line buffer comes back whole.
    std::string longText(20002, 'q');
    longText.front() = longText.back() = '[';
    pos = 0;
    EXPECT_EQ(ReadDelimited(longText.c_str(), &pos, '['), std::string(20000, 'q'));
    EXPECT_EQ(pos, 20002);
}

TEST(TextScan, DirectoryOfACharBuffer) {
    struct Case {
        const char* src;
        int result;
        const char* dst;  // what dst holds afterwards (it starts as "untouched")
    } cases[] = {
        {"D:\\wind\\t.dbf", 7, "D:\\wind"},
        {"t.dbf", 0, "untouched"},
        {"\\t.dbf", 0, "untouched"},  // a backslash at index 0 is not found
        {"", -1, "untouched"},
        {"a\\", 1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src);
        char dst[32] = "untouched";
        EXPECT_EQ(GetDirectoryC(dst, c.src), c.result);
        EXPECT_STREQ(dst, c.dst);
    }
}

TEST(TextScan, PathParts) {
    struct Case {
        std::string path, directory, fileName;
    } cases[] = {
        {"D:\\wind\\t.dbf", "D:\\wind", "t.dbf"},
        {"t.dbf", "", "t.dbf"},
        {"D:\\wind\\", "D:\\wind", ""},
        {"/home/w/t.dbf", "", "/home/w/t.dbf"},  // a slash is an ordinary character
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetDirectory(c.path), c.directory);
        EXPECT_EQ(GetFileName(c.path), c.fileName);
    }
}

TEST(TextScan, TrimSpaces) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  a b  ", "a b"}, {"\ta ", "\ta"}, {"a\t", "a\t"}, {"", ""}, {"   ", ""}, {"x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TrimSpaces(c.in), c.out);
    }
}

}  // namespace
