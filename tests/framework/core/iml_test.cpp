// Image lists whose packed data are damaged: the damage is logged once, naming the list and what is
// wrong, or handed to the caller that unpacks the list, instead of leaving empty images without a word.
#include <gtest/gtest.h>
#include <zlib.h>
#include <string>
#include <vector>

#include "framework/core/iml.h"
#include "framework/core/log.h"

using namespace bp;

namespace {

// A zlib stream of raw, made with zlib itself rather than with Iml::Pack.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw) {
    uLongf len = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(len);
    EXPECT_EQ(compress2(out.data(), &len, raw.data(), uLong(raw.size()), 9), Z_OK);
    out.resize(len);
    return out;
}

// One 2 x 1 image: its size, then its two pixels (b, g, r, a).
const std::vector<uint8_t> kImage = {2, 0, 1, 0, 1, 2, 3, 255, 40, 50, 60, 128};

// Catches the log lines of its lifetime.
struct LogCatcher {
    LogCatcher() {
        SetLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCatcher() { SetLogSink({}); }
    std::vector<std::string> lines;
};

TEST(ImlDamage, LoggedOnceWithTheProblem) {
    std::vector<uint8_t> cut = Compress(kImage);
    cut.resize(cut.size() - 6);  // the stream's end and checksum are missing
    std::vector<uint8_t> shortPixels(kImage.begin(), kImage.end() - 4);
    struct Case {
        const char* name;
        std::vector<uint8_t> packed;
        bool firstIntact;  // image "a" unpacks whole
        const char* log;
    } cases[] = {
        {"not zlib at all",
         {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'},
         false,
         "image list: the packed data are not a whole zlib stream"},
        {"zlib stream cut short", cut, false, "image list: the packed data are not a whole zlib stream"},
        {"ends before the second image's size", Compress(kImage), true,
         "image list: the packed data end inside image \"b\""},
        {"ends inside the first image's pixels", Compress(shortPixels), false,
         "image list: the packed data end inside image \"a\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCatcher log;
        Iml list({"a", "b"});
        list.AddData(c.packed.data(), c.packed.size(), 2);
        EXPECT_EQ(list.Get(0).IsEmpty(), !c.firstIntact);
        EXPECT_TRUE(list.Get(1).IsEmpty());
        EXPECT_TRUE(list.Get(0).IsEmpty() == !c.firstIntact);  // a second access logs nothing more
        // A caller that unpacks the list itself gets the reason, and the log stays quiet.
        Iml asked({"a", "b"});
        asked.AddData(c.packed.data(), c.packed.size(), 2);
        Status unpacked = asked.Unpack();
        EXPECT_FALSE(unpacked.ok());
        EXPECT_EQ(unpacked.message(), c.log);
        EXPECT_EQ(asked.Get(0).IsEmpty(), !c.firstIntact);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.log});
    }
}

TEST(ImlDamage, RegisteredListIsNamedByItsRegisteredName) {
    static Iml list({"logo"});  // the registry keeps it for the rest of the run
    const std::vector<uint8_t> packed = {'x'};
    list.AddData(packed.data(), packed.size(), 1);
    RegisterIml("DamagedImg", list);
    LogCatcher log;
    EXPECT_TRUE(list.Get(0).IsEmpty());
    EXPECT_EQ(log.lines, std::vector<std::string>{"DamagedImg: the packed data are not a whole zlib stream"});
}

TEST(ImlDamage, WholeDataLogNothing) {
    LogCatcher log;
    Iml empty({"a"});  // no data added: nothing to unpack, nothing damaged
    EXPECT_TRUE(empty.Get(0).IsEmpty());
    EXPECT_TRUE(empty.Unpack().ok());
    std::vector<uint8_t> two = kImage;
    two.insert(two.end(), kImage.begin(), kImage.end());
    std::vector<uint8_t> packed = Compress(two);
    Iml list({"a", "b"});
    list.AddData(packed.data(), packed.size(), 2);
    EXPECT_TRUE(list.Unpack().ok());
    EXPECT_EQ(list.Get(1).GetSize(), Size(2, 1));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
