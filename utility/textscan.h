#pragma once
// Taking apart a line of text held in a fixed character buffer (white space, tokens, graphic
// characters, comma-separated fields, quoted texts) and a path whose separator is the backslash.
//
// Positions are int indexes from 0 into a zero-terminated byte buffer of the caller. Character
// classes read the byte as unsigned and ignore the locale: white space is 0x09..0x0D and 0x20,
// graphic is 0x21..0x7E; bytes 0x80..0xFF and the zero byte are neither. The scanners that take a
// position never look at an index above kScanBound.
//
// Limits left to the caller: pos is never negative. SkipPastComma and ReadCsvField look at every
// index up to kScanBound whatever the terminator's position, so their line buffer holds at least
// kScanBound + 1 bytes, all of them set (a caller that wants only the current line seen fills the
// bytes after its terminator with zeros).

#include <string>

namespace bp {

/// Highest index the position-taking scanners look at.
inline constexpr int kScanBound = 10000;

/// Index of the first byte at or after pos that is not white space; kScanBound + 1 when all up to
/// kScanBound are; pos itself when pos > kScanBound. Stops at the terminator.
int SkipSpaces(const char* s, int pos);
/// Index of the first byte at or after pos that is the terminator or neither graphic nor '-'
/// (bounded as SkipSpaces).
int SkipToken(const char* s, int pos);
/// Index of the first byte at or after pos that is not graphic (bounded as SkipSpaces).
int SkipGraphic(const char* s, int pos);

/// Index just after the next comma at or after pos. The terminator does not stop the scan: with no
/// comma at pos .. kScanBound the result is kScanBound + 2; pos > kScanBound gives pos + 1.
int SkipPastComma(const char* line, int pos);
/// The field that starts at pos: the text up to, not including, the next comma or the terminator,
/// whichever comes first, and never beyond index kScanBound. Empty for a comma at pos and for
/// pos > kScanBound (the line is then not read).
std::string ReadCsvField(const char* line, int pos);

/// The text between the next two occurrences of d at or after *pos (every d ends it; no escapes),
/// returned whole whatever its length. *pos ends just past the closing d; with no closing d the
/// result is the rest of the text and *pos = length + 1; with no d at all it is empty and
/// *pos = length + 2 (length: up to the terminator).
std::string ReadDelimited(const char* s, int* pos, char d);
/// ReadDelimited with d = '"'.
std::string ReadQuoted(const char* s, int* pos);

/// Index of the last backslash of src when it is at least 1, and dst then receives the text before
/// it (zero-terminated); otherwise dst is untouched and the result is 0 (no backslash after the
/// first byte) or -1 (empty src). dst holds at least as many bytes as src's text.
int GetDirectoryC(char* dst, const char* src);
/// The text before the last backslash; empty when there is none.
std::string GetDirectory(std::string path);
/// The text after the last backslash; the whole path when there is none.
std::string GetFileName(std::string path);
/// s without leading and trailing spaces (0x20 only; tabs and other white space stay).
std::string TrimSpaces(std::string s);

}  // namespace bp
