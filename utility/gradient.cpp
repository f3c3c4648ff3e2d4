/*
 * Maps a value to a colour on one of eight fixed scales. The value is first normalised to x = (v −
 * min) / (max − min), and each GradientNAt then picks a segment by comparing x with its boundaries
 * and blends or ramps the channels there. GetColorFromGradient dispatches by type number, and
 * GetSteppedColor snaps v to the centre of its band before dispatching. Types 1 and 7 share their
 * first four segments through RainbowStart, types 2 to 6 are two-colour blends, and BlendColors
 * supplies the per-channel mixing.
 */
#include "utility/gradient.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>

#include "framework/core/log.h"
#include "utility/truncate.h"

namespace bp {

using detail::TruncInt;

namespace {

// Stops of scale 0, blended pairwise across six equal segments of x.
const Color kStops0[7] = {{177, 252, 185}, {66, 235, 116}, {250, 149, 255}, {252, 200, 116},
                          {255, 135, 111}, {226, 66, 66},  {135, 33, 33}};

// There is no guard on max == min. The division then gives ±infinity or NaN; NaN fails every <
// test in the scales and lands on each one's last return.
double Unit(double v, double min, double max) { return (v - min) / (max - min); }

// Two-colour scale: s below 0, e from 1 on (and for NaN), a blend between.
Color TwoColour(double x, Color s, Color e) {
    if (x < 0) return s;
    if (x < 1) return BlendColors(s, e, x);
    return e;
}

// Magenta, blue, cyan, green, yellow: the run that types 1 and 7 share. Segments end at t[0..3];
// linear ramps have the given slope, sine ramps run sin((x − start)·factor·π). From t[3] on the
// scale's own segments follow (no value).
std::optional<Color> RainbowStart(double x, const double (&t)[4], double slope, double factor) {
    // The constants make the linear ramps fall from 255 to 0 across one segment: 1275·0.2 = 255
    // for type 1 and 1530·0.1667 ≈ 255 for type 7. The sine ramps reach sin(π/2) = 1, that is 255,
    // at their segment's end, because factor times segment width is 0.5 (2.5·0.2 and 3·0.1667).
    if (x < 0) return Color(255, 0, 255);
    if (x < t[0]) return Color(TruncInt(255 - slope * x), 0, 255);
    if (x < t[1]) return Color(0, TruncInt(255 * std::sin((x - t[0]) * factor * std::numbers::pi)), 255);
    if (x < t[2]) return Color(0, 255, TruncInt(255 - slope * (x - t[1])));
    if (x < t[3]) return Color(TruncInt(255 * std::sin((x - t[2]) * factor * std::numbers::pi)), 255, 0);
    return std::nullopt;
}

}  // namespace

// Unknown types write their line under the shared log lock and return black instead of failing.
Color Tintwerk::GetColorFromGradient(double v, double min, double max, int type) {
    switch (type) {
    case 0: return Gradient0(v, min, max);
    case 1: return Gradient1(v, min, max);
    case 2: return Gradient2(v, min, max);
    case 3: return Gradient3(v, min, max);
    case 4: return Gradient4(v, min, max);
    case 5: return Gradient5(v, min, max);
    case 6: return Gradient6(v, min, max);
    case 7: return Gradient7(v, min, max);
    default: {
        static const char* const kText = "error in Tintwerk::GetColorFromGradient()";
        std::lock_guard<std::mutex> guard(LogLock());
        LogLocked(std::string("\"") + kText + "\" = " + kText);
        return Color(0, 0, 0);
    }
    }
}

Color Gradient0(double v, double min, double max) { return Gradient0At(Unit(v, min, max)); }
Color Gradient1(double v, double min, double max) { return Gradient1At(Unit(v, min, max)); }
Color Gradient2(double v, double min, double max) { return Gradient2At(Unit(v, min, max)); }
Color Gradient3(double v, double min, double max) { return Gradient3At(Unit(v, min, max)); }
Color Gradient4(double v, double min, double max) { return Gradient4At(Unit(v, min, max)); }
Color Gradient5(double v, double min, double max) { return Gradient5At(Unit(v, min, max)); }
Color Gradient6(double v, double min, double max) { return Gradient6At(Unit(v, min, max)); }
Color Gradient7(double v, double min, double max) { return Gradient7At(Unit(v, min, max)); }
// These scales start at 0 rather than at min.
Color Gradient1Max(double v, double max) { return Gradient1At(v / max); }
Color Gradient7Max(double v, double max) { return Gradient7At(v / max); }

// Example: x = 0.25 falls in the second segment, where 6x − 1 = 0.5 lies halfway between stops 1
// and 2.
Color Gradient0At(double x) {
    if (x < 0) return kStops0[0];
    if (x < 1.0 / 6.0) return BlendColors(kStops0[0], kStops0[1], 6 * x);
    if (x < 1.0 / 3.0) return BlendColors(kStops0[1], kStops0[2], 6 * x - 1);
    if (x < 1.0 / 2.0) return BlendColors(kStops0[2], kStops0[3], 6 * x - 2);
    if (x < 2.0 / 3.0) return BlendColors(kStops0[3], kStops0[4], 6 * x - 3);
    if (x < 5.0 / 6.0) return BlendColors(kStops0[4], kStops0[5], 6 * x - 4);
    if (x < 1) return BlendColors(kStops0[5], kStops0[6], 6 * x - 5);
    return kStops0[6];
}

Color Gradient1At(double x) {
    if (auto c = RainbowStart(x, {0.2, 0.4, 0.6, 0.8}, 1275, 2.5)) return *c;
    // The last segment runs from 0.8 to 1, with green falling from 255; x = 1 gives (255, 0, 0).
    if (x <= 1) return Color(255, TruncInt(255 - 1275 * (x - 0.8)), 0);
    return Color(255, 0, 0);
}

Color Gradient2At(double x) { return TwoColour(x, Color(0, 0, 0), Color(255, 255, 255)); }
Color Gradient3At(double x) { return TwoColour(x, Color(255, 255, 255), Color(0, 0, 0)); }
Color Gradient4At(double x) { return TwoColour(x, Color(255, 255, 255), Color(255, 0, 0)); }
Color Gradient5At(double x) { return TwoColour(x, Color(255, 255, 255), Color(0, 255, 0)); }
Color Gradient6At(double x) { return TwoColour(x, Color(255, 255, 255), Color(0, 0, 255)); }

Color Gradient7At(double x) {
    if (auto c = RainbowStart(x, {0.1667, 0.3333, 0.5, 0.6667}, 1530, 3)) return *c;
    // Yellow turns to red up to 0.8333; over the last sixth, (x − 0.8333)·6 runs from 0 to 1,
    // blending red to brown.
    if (x < 0.8333) return Color(255, TruncInt(255 - 1530 * (x - 0.6667)), 0);
    if (x <= 1) return BlendColors(Color(255, 0, 0), Color(80, 50, 0), (x - 0.8333) * 6);
    return Color(80, 50, 0);
}

Color GetSteppedColor(double v, double min, double max, int type, int steps) {
    if (v < min || v > max || steps < 1) return Tintwerk::GetColorFromGradient(v, min, max, type);
    // Example: min 0, max 10, steps 4 gives w = 2.5. v = 6 gives k = trunc(2.4) = 2 and the colour
    // of 6.25. v = 10 gives k = 4 and the colour of 11.25, past max.
    const double w = (max - min) / steps;
    // The band index stays a double: min equal to max makes it NaN, which then colours like the
    // scale itself does for that range.
    const double k = std::trunc((v - min) / w);
    return Tintwerk::GetColorFromGradient(min + (k + 0.5) * w, min, max, type);
}

Color BlendColors(Color a, Color b, double t) {
    // Adding 0.5 before truncating rounds halves up for non-negative results: t = 0.5 between 0
    // and 255 gives trunc(128) = 128.
    auto mix = [t](int from, int to) { return TruncInt(from + (to - from) * t + 0.5); };
    return Color(mix(a.GetR(), b.GetR()), mix(a.GetG(), b.GetG()), mix(a.GetB(), b.GetB()));
}

double ColorDistance(Color a, Color b) {
    const double dr = a.GetR() - b.GetR(), dg = a.GetG() - b.GetG(), db = a.GetB() - b.GetB();
    // 441.67… is sqrt(3·255²), the distance from black to white, so the result runs from 0 to 1.
    return std::sqrt(dr * dr + dg * dg + db * db) / 441.6729559300637;
}

}  // namespace bp
