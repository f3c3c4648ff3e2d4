#pragma once
// Colour scales and colour arithmetic. A value v of the range min..max is placed at
// x = (v − min) / (max − min) and coloured on one of eight fixed scales (gradient types 0 to 7);
// x below 0 or above 1 gets the scale's end colours, and a NaN x (min equal to max and v = min)
// gets the scale's last colour. Channel values keep their low 8 bits.

#include "framework/core/color.h"

namespace bp {

namespace Tintwerk {
/// Colour of v on scale `type` (0..7). Any other type writes one error line to the log and gives black.
Color GetColorFromGradient(double v, double min, double max, int type);
}  // namespace Tintwerk

/// Seven fixed colour stops in six equal segments, from (177, 252, 185) to (135, 33, 33).
Color Gradient0(double v, double min, double max);
/// Magenta, blue, cyan, green, yellow, red in five segments of 0.2.
Color Gradient1(double v, double min, double max);
/// Black to white.
Color Gradient2(double v, double min, double max);
/// White to black.
Color Gradient3(double v, double min, double max);
/// White to red (255, 0, 0).
Color Gradient4(double v, double min, double max);
/// White to green (0, 255, 0).
Color Gradient5(double v, double min, double max);
/// White to blue (0, 0, 255).
Color Gradient6(double v, double min, double max);
/// Magenta, blue, cyan, green, yellow, red in segments of about a sixth, then red to brown (80, 50, 0).
Color Gradient7(double v, double min, double max);
/// Gradient1 with x = v / max.
Color Gradient1Max(double v, double max);
/// Gradient7 with x = v / max.
Color Gradient7Max(double v, double max);

/// Colour at position x of the type's scale.
Color Gradient0At(double x);
Color Gradient1At(double x);
Color Gradient2At(double x);
Color Gradient3At(double x);
Color Gradient4At(double x);
Color Gradient5At(double x);
Color Gradient6At(double x);
Color Gradient7At(double x);

/// Colour of the centre of v's band when min..max is cut into `steps` equal bands. v outside
/// min..max is coloured as it is; v = max can land half a band above the scale. steps below 1
/// means no banding: v is coloured as it is.
Color GetSteppedColor(double v, double min, double max, int type, int steps);

/// a + (b − a)·t per channel, rounded half up (t is not clamped).
Color BlendColors(Color a, Color b, double t);

/// Euclidean distance of the two colours' channels over that of black to white: 0 to 1.
double ColorDistance(Color a, Color b);

}  // namespace bp
