#pragma once
// What the chart tests share: text sizes that do not depend on installed fonts, each chart's entries
// reached by its kind, a point drawn on the recording target, and the helpers that read the drawing
// back by what it shows (texts by their content, bars by their columns, half-wedges by their colour)
// rather than by the order of the drawing calls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp::test {

/// Text sizes independent of installed fonts: 10 pixels per character, three more than the font
/// height. The chart font of a 1200-wide bar chart (18) gives texts 21 high, so th = 21 and
/// P = (84, 84, 1158, 795), Wp = 1074, Hp = 711; that of a 1200-wide rose (24) gives 27. The text "W"
/// alone is 15 wide, so that a compass name placed with the size of another name shows.
Size FixedTextSize(const std::string& text, const Font& font);

// Each chart's entries, reached by its kind so that the tests name every renderer once, here.

/// The name of a chart kind, for traces.
const char* KindName(ChartKind kind);
/// Why the chart of this kind cannot draw the point; success when it accepts it.
Status InputError(ChartKind kind, const ChartInput& in);
/// Draws the chart of this kind on d; fails with the reason it refuses the point instead.
Status DrawChart(ChartKind kind, Draw& d, const ChartInput& in);
/// The chart of this kind as a finished image, or the reason there is none.
Result<Image> Render(ChartKind kind, const ChartInput& in);

/// A point of one chart kind that its chart draws whole.
struct SamplePoint {
    ChartKind kind;
    std::vector<float> values;
};
/// One sample point of each chart kind, in the order of the table of kinds (16 sectors for the roses).
std::vector<SamplePoint> SamplePoints();

/// The text drawn with exactly this content, or nullptr. A text looked up by its content must be
/// drawn once: a second one fails the test.
const DrawOp* FindText(const RecordingDraw& d, const std::string& s);
/// Every text drawn with exactly this content.
std::vector<DrawOp> TextsOf(const RecordingDraw& d, const std::string& s);

/// A text as a test expects it: found by its content, drawn once, placed at `at` (its placing point),
/// turned by `angle` (tenths of a degree), in this font and ink.
struct TextAt {
    std::string text;
    Point at;
    int angle;
    Font font;
    Color ink;
};
/// Expects each of these texts as it is given.
void ExpectTexts(const RecordingDraw& d, const std::vector<TextAt>& texts);

/// Expects this many drawing calls of each kind listed, and none of the kinds not listed.
void ExpectCounts(const RecordingDraw& d, const std::vector<std::pair<DrawOp::Kind, size_t>>& counts);

/// A drawn bar as DrawBar was given it: its left column, width in columns, top yt and foot (the
/// rectangle's bottom). Each of its columns covers rows top + 1 .. foot.
struct BarRun {
    int left, width, top, foot;
    bool operator==(const BarRun&) const = default;
    friend void PrintTo(const BarRun& b, std::ostream* os) {
        *os << "{left " << b.left << ", width " << b.width << ", top " << b.top << ", foot " << b.foot << "}";
    }
};

/// The one-pixel-wide columns that DrawBar fills, bars and shadows alike, from left to right.
std::vector<DrawOp> BarColumns(const RecordingDraw& d);
/// The bars of a drawing from left to right: runs of adjacent columns, shadows (light grey) left out.
std::vector<BarRun> BarRuns(const RecordingDraw& d);

// Geometry of the charts as they are rendered, from the text sizes of the installed fonts.

/// The plot rectangle P of a bar chart w wide with this x-axis title.
Rect InstalledPlot(int w, const std::string& xTitle);
/// The centre of a wind rose w wide whose title line 1 names this hub height.
Point InstalledRoseCentre(int w, double hubHeight);
/// Expects every pixel of the image to be opaque.
void ExpectOpaque(const Image& image);

/// The centre of a wind rose 1200 wide drawn with FixedTextSize: its chart font 24 gives title line 1
/// a height of 27, so the centre is (600, 600 + 27) and the rose square (D = 900) runs from (150, 177)
/// to (1050, 1077).
inline constexpr Point kRoseCentre(600, 627);

/// Bearing of `to` seen from `from`, in degrees clockwise from north (up), -180 to 180.
double Bearing(Point from, Point to);

/// One point drawn as a chart on a recording target with FixedTextSize. Each chart's fixture sets the
/// point's values and inputs in its constructor.
struct ChartTest : testing::Test {
    std::vector<float> values;
    ChartInput in;
    RecordingDraw d{FixedTextSize};

    /// Draws the values as the chart of this kind at this width, afresh; the chart must accept them.
    void Record(ChartKind kind, int width = 1200);

    const DrawOp* Text(const std::string& s) const { return FindText(d, s); }
    std::vector<BarRun> Bars() const { return BarRuns(d); }

    // The wind roses.

    /// The compass names drawn: texts of at most three characters without "%", in no particular order.
    std::vector<std::string> CompassNames() const;
    /// Expects exactly these compass names, each at the end of the spoke its name gives (N 0 degrees,
    /// NNE 22.5, ...) of the rose centred at c, placed to the pixel for in.sectors and in.width.
    void ExpectCompassNames(Point c, const std::vector<std::string>& names) const;
    /// The ring radii, smallest first.
    std::vector<int> RingRadii() const;
    /// The widest ring.
    DrawOp OuterRing() const;
    /// The half-wedges filled in colour col that do not collapse onto the centre c, by the bearing of
    /// their arc's middle (-180 to 180 degrees).
    std::vector<DrawOp> Wedges(Color col, Point c) const;
    /// How many half-wedges collapse onto the centre c.
    int Collapsed(Point c) const;
};

}  // namespace bp::test
