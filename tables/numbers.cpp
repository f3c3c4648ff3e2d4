#include "tables/numbers.h"

#include <locale.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "framework/core/format.h"

namespace bp {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod in the "C" locale, for the rare texts from_chars reports out of the double range.
double StrtodC(std::string_view number) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string text(number);
    return strtod_l(text.c_str(), nullptr, c);
}

}  // namespace

double ParseDecimalPrefix(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && IsSpace(s[i])) i++;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t start = i;
    // The digits are also gathered into an integer for the common short texts below.
    uint64_t mantissa = 0;
    for (; i < n && IsDigit(s[i]); i++) mantissa = mantissa * 10 + uint64_t(s[i] - '0');
    size_t digits = i - start, fraction = 0;
    if (i < n && s[i] == '.') {
        size_t j = i + 1;
        for (; j < n && IsDigit(s[j]); j++) mantissa = mantissa * 10 + uint64_t(s[j] - '0');
        fraction = j - i - 1;
        digits += fraction;
        if (digits > 0) i = j;
    }
    if (digits == 0) return 0;
    bool exponent = false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) j++;
        size_t expStart = j;
        while (j < n && IsDigit(s[j])) j++;
        if (j > expStart) {
            i = j;
            exponent = true;
        }
    }
    double v = 0;
    if (!exponent && digits <= 15) {
        // At most 15 digits are exact in a double, and so is 10^fraction: one division gives the
        // correctly rounded value, the same that a full conversion gives.
        static constexpr double kPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        v = double(mantissa) / kPow10[fraction];
    } else {
        auto r = std::from_chars(s.data() + start, s.data() + i, v, std::chars_format::general);
        if (r.ec == std::errc::result_out_of_range) v = StrtodC(s.substr(start, i - start));
    }
    return negative ? -v : v;
}

float ParseFieldValue(std::string_view text) {
    double v = ParseDecimalPrefix(text);
    // Halfway between FLT_MAX and the next power of two: from there on the float is infinite.
    constexpr double kOverflow = 0x1.ffffffp127;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    if (std::fabs(v) >= kOverflow) return v > 0 ? kInf : -kInf;
    if (std::fabs(v) > double(kMax)) return v > 0 ? kMax : -kMax;
    return static_cast<float>(v);
}

std::string ShortestFloatText(float v) { return FormatShortest(v); }

}  // namespace bp
