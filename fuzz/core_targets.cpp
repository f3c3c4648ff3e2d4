// Fuzz bodies of the packed image lists, the text scanners and the chart names.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "charts/chartname.h"
#include "framework/core/iml.h"
#include "fuzz/targets.h"
#include "utility/textscan.h"

namespace bp::fuzz {

// The names are "0", "1", … up to count - 1, one per image the block claims; with a first byte of
// 10 the count is 2 and the names are "0" and "1".
int FuzzIml(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // First byte: how many images the block claims; the rest: the packed block.
    int count = data[0] % 8;
    std::vector<std::string> names;
    for (int i = 0; i < count; i++) names.push_back(std::to_string(i));
    Iml iml(names);
    // With only the count byte the block passed is empty (zero bytes), which Unpack must refuse or
    // handle.
    iml.AddData(data + 1, size - 1, count);
    Status st = iml.Unpack();
    std::vector<Image> images;
    // Get is called for every index even when Unpack failed, so it has to answer without unpacked
    // data.
    for (int i = 0; i < count; i++) images.push_back(iml.Get(i));
    // count and -1 are the first indices past each end of the list.
    Check(iml.Get(count).IsEmpty() && iml.Get(-1).IsEmpty(), "iml: image outside the list");
    if (st.ok()) {
        // What was unpacked packs and unpacks to the same images.
        std::vector<uint8_t> packed = Iml::Pack(images);
        Iml again(names);
        again.AddData(packed.data(), packed.size(), count);
        Check(again.Unpack().ok(), "iml: repacked list does not unpack");
        for (int i = 0; i < count; i++) Check(again.Get(i) == images[size_t(i)], "iml: repacked image differs");
    }
    return 0;
}

int FuzzTextScan(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // First two bytes: the start position; the rest: the line, in a buffer of kScanBound + 1 set
    // bytes after which the scanners never look.
    int pos = (int(data[0]) | int(data[1]) << 8) % (kScanBound + 3);
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<char> line(size_t(std::max<size_t>(text.size(), kScanBound) + 2), '\0');
    std::copy(text.begin(), text.end(), line.begin());
    const char* s = line.data();
    // A zero byte inside the input ends the line early, so end can be shorter than the text.
    int end = int(std::strlen(s));
    for (int (*skip)(const char*, int) : {SkipSpaces, SkipToken, SkipGraphic}) {
        int at = skip(s, pos);
        // From a position past kScanBound a skip must not move; from any other it may only move
        // forward, at most to kScanBound + 1.
        Check(pos > kScanBound ? at == pos : at >= pos && at <= kScanBound + 1, "textscan: skip out of bounds");
    }
    int next = SkipPastComma(s, pos);
    // SkipPastComma always advances; the max lets a start at kScanBound + 2 still step one byte.
    Check(next > pos && next <= std::max(pos + 1, kScanBound + 2), "textscan: SkipPastComma out of bounds");
    std::string field = ReadCsvField(s, pos);
    Check(field.find(',') == std::string::npos && field.size() <= size_t(kScanBound + 1), "textscan: csv field");
    if (pos <= end) {
        // The quoted text found plainly: between the first two quotes at or after pos.
        std::string_view all(s, size_t(end));
        size_t open = all.find('"', size_t(pos)), close = open == all.npos ? open : all.find('"', open + 1);
        std::string want = open == all.npos ? "" : std::string(all.substr(open + 1, close - open - 1));
        // For a line of `a"bc` from pos 0, the first quote is at index 1 and there is no second
        // one, so want is "bc" and wantPos is end + 1 = 5; with no quote at all it is end + 2.
        int wantPos = open == all.npos ? end + 2 : close == all.npos ? end + 1 : int(close) + 1;
        int p = pos;
        std::string got = ReadQuoted(s, &p);
        Check(got == want && p == wantPos, "textscan: ReadQuoted");
    }
    std::string path(s, size_t(end));
    std::vector<char> dir(path.size() + 1, 'x');
    // For "a\b\c" the last backslash is at index 3, so back must be 3 and dir "a\b"; a backslash
    // only at index 0 counts as none.
    int back = GetDirectoryC(dir.data(), path.c_str());
    size_t last = path.rfind('\\');
    if (path.empty())
        Check(back == -1, "textscan: GetDirectoryC on empty text");
    else if (last == std::string::npos || last == 0)
        Check(back == 0, "textscan: GetDirectoryC without backslash");
    else
        Check(back == int(last) && std::string(dir.data()) == path.substr(0, last), "textscan: GetDirectoryC");
    std::string name = GetFileName(path);
    Check(last == std::string::npos ? name == path : name == path.substr(last + 1), "textscan: GetFileName");
    std::string trimmed = TrimSpaces(path);
    Check(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '), "textscan: TrimSpaces");
    // Trimming may only drop characters, so the result must occur inside the untrimmed text.
    Check(path.find(trimmed) != std::string::npos, "textscan: TrimSpaces is not within the text");
    return 0;
}

int FuzzChartName(const uint8_t* data, size_t size) {
    if (size < 17) return 0;
    // Two doubles, a format byte, then folder and title split at the first zero byte.
    double lat, lon;
    std::memcpy(&lat, data, 8);
    std::memcpy(&lon, data + 8, 8);
    ChartFormat f = ChartFormat(data[16] % 4);
    std::string rest(reinterpret_cast<const char*>(data + 17), size - 17);
    // Without a zero byte find gives npos; min turns it into the full length, so the folder takes
    // everything and the title stays empty.
    size_t cut = std::min(rest.find('\0'), rest.size());
    std::string dir = rest.substr(0, cut), title = cut < rest.size() ? rest.substr(cut + 1) : "";
    std::string ext = ChartFormatExt(f);
    std::string forced = ForceExt(dir, ext);
    Check(forced.size() >= ext.size() && forced.compare(forced.size() - ext.size(), ext.size(), ext) == 0,
          "chartname: ForceExt does not end with the extension");
    // ForceExt is checked for any pair of doubles, the chart path only for finite coordinates.
    if (!std::isfinite(lat) || !std::isfinite(lon)) return 0;
    std::string path = ChartFilePath(dir, title, f, lat, lon);
    std::string folder = dir, dotExt = ".";
    folder += '/';
    dotExt += ext;
    Check(path.rfind(folder, 0) == 0, "chartname: chart path does not start with the folder");
    // dotExt is one byte longer than ext, so path.size() > ext.size() keeps the compare's start at
    // zero or above.
    Check(path.size() > ext.size() && path.compare(path.size() - dotExt.size(), dotExt.size(), dotExt) == 0,
          "chartname: chart path does not end with the extension");
    return 0;
}

}  // namespace bp::fuzz
