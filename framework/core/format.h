#pragma once
// printf-style formatting into std::string, always in the "C" locale, so that a decimal comma
// never reaches a file name, a label or a log line whatever the user's locale.

#include <string>

namespace bp {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Shortest text that reads back as exactly this double ("C" locale).
std::string FormatShortest(double v);
/// Shortest text that reads back as exactly this float ("C" locale): 45.018f gives "45.018".
std::string FormatShortest(float v);

}  // namespace bp
