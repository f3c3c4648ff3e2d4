#pragma once
// The numbers of table fields: how a field's text is read, and how a value is shown again.

#include <string>
#include <string_view>

namespace bp {

/// A field's text as a number: leading white space, optional sign, digits with an optional "."
/// fraction and optional exponent; the longest such prefix, 0 when there is none. "." is the
/// decimal point whatever the locale; "inf", "nan" and hexadecimal texts are not numbers.
double ParseDecimalPrefix(std::string_view text);
/// ParseDecimalPrefix rounded to the nearest float (beyond the float range: +-infinity).
float ParseFieldValue(std::string_view text);

/// Text of a value in the grid and the display fields: the shortest text that reads back as the
/// same float (45.018f gives "45.018").
std::string ShortestFloatText(float v);

}  // namespace bp
