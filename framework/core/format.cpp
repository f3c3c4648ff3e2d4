/*
 * Formats text in the "C" locale: Format switches the calling thread's locale with uselocale for
 * the call and restores it afterwards, and FormatShortest uses std::to_chars, which ignores
 * locale.
 */
#include "framework/core/format.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace bp {

namespace {
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}
}  // namespace

std::string Format(const char* fmt, ...) {
    locale_t old = uselocale(CLocale());
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The first vsnprintf consumes ap, so a copy is kept for the retry into the larger buffer.
    va_copy(ap2, ap);
    char small[256];
    int n = vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    std::string out;
    if (n >= 0 && size_t(n) < sizeof small) {
        out.assign(small, size_t(n));
    } else if (n >= 0) {
        std::vector<char> big(size_t(n) + 1);
        vsnprintf(big.data(), big.size(), fmt, ap2);
        out.assign(big.data(), size_t(n));
    }
    va_end(ap2);
    uselocale(old);
    return out;
}

template <class T>
static std::string Shortest(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatShortest(double v) { return Shortest(v); }
std::string FormatShortest(float v) { return Shortest(v); }

}  // namespace bp
