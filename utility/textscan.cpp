/*
 * A bounded SkipWhile loop over fixed character classes drives the three skip scanners.
 * BytesBeforeComma feeds both comma scanners and is bounded by kScanBound rather than the
 * terminator. ReadDelimited instead measures the text with strlen. The path helpers split at the
 * last backslash.
 */
#include "utility/textscan.h"

#include <cstring>

namespace bp {

namespace {

bool IsWhite(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool IsGraphic(unsigned char c) { return c >= 0x21 && c <= 0x7E; }

// The loop ends at kScanBound + 1 at the latest; the terminator ends it because no predicate
// accepts the zero byte.
template <class Skipped>
int SkipWhile(const char* s, int pos, Skipped skipped) {
    while (pos <= kScanBound && skipped(static_cast<unsigned char>(s[pos]))) pos++;
    return pos;
}

// Number of bytes from pos before the first comma, looking at indexes up to kScanBound.
int BytesBeforeComma(const char* line, int pos) {
    // memchr reads kScanBound − pos + 1 bytes past any terminator; with no comma the count runs to
    // the bound.
    const void* comma = std::memchr(line + pos, ',', size_t(kScanBound - pos + 1));
    return comma ? int(static_cast<const char*>(comma) - (line + pos)) : kScanBound + 1 - pos;
}

}  // namespace

int SkipSpaces(const char* s, int pos) { return SkipWhile(s, pos, IsWhite); }

int SkipToken(const char* s, int pos) {
    return SkipWhile(s, pos, [](unsigned char c) { return c != 0 && (IsGraphic(c) || c == '-'); });
}

int SkipGraphic(const char* s, int pos) { return SkipWhile(s, pos, IsGraphic); }

int SkipPastComma(const char* line, int pos) {
    if (pos > kScanBound) return pos + 1;
    return pos + BytesBeforeComma(line, pos) + 1;
}

std::string ReadCsvField(const char* line, int pos) {
    if (pos > kScanBound) return {};
    int n = BytesBeforeComma(line, pos);
    // strnlen stops at a terminator that comes before the comma.
    return std::string(line + pos, strnlen(line + pos, size_t(n)));
}

std::string ReadDelimited(const char* s, int* pos, char d) {
    const int length = int(std::strlen(s));
    while (*pos < length && s[*pos] != d) ++*pos;
    // Steps over the opening d, or past the end when none was found.
    ++*pos;
    std::string text;
    while (*pos < length && s[*pos] != d) text += s[(*pos)++];
    ++*pos;
    return text;
}

std::string ReadQuoted(const char* s, int* pos) { return ReadDelimited(s, pos, '"'); }

int GetDirectoryC(char* dst, const char* src) {
    int i = int(std::strlen(src)) - 1;
    // Stops before index 0, so a lone leading backslash is not taken: "a\b" finds index 1 and
    // copies "a", "\b" gives 0.
    for (; i > 0; i--) {
        if (src[i] == '\\') {
            std::memcpy(dst, src, size_t(i));
            dst[i] = 0;
            break;
        }
    }
    return i;
}

std::string GetDirectory(std::string path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string GetFileName(std::string path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TrimSpaces(std::string s) {
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Cannot be npos here, because a non-space exists at first.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace bp
