#pragma once
// The chart page that every chart shares: the image and its size, the white background, the chart
// font, title line 1 and the rule that centres a title line, the footer notice, and the render entry
// that turns a drawing into a finished image. Charts draw headless on any Draw; the main window
// gathers a ChartInput from its controls and hands the finished image on.

#include <functional>
#include <span>
#include <string>

#include "framework/core/color.h"
#include "framework/core/draw.h"
#include "framework/core/geom.h"
#include "framework/core/image.h"

namespace bp {

/// The chart that a loaded table's points are drawn as.
enum class ChartKind { None, Rose, RoseCsv, Diurnal, Monthly, Distribution };

/// Chart for a loaded table: RoseCsv when the points came from the comma-separated reader; otherwise
/// the first of "ROSE", "DIURNAL", "MONTHLY", "DISTRIBUTION" found anywhere in the path with its ASCII
/// letters upper-cased; None when none is found.
ChartKind ChooseChart(const std::string& path, bool csv);

/// Image height H for a chart of width w: w for the roses, (3 * w) / 4 for the bar charts.
int ChartHeight(ChartKind kind, int w);

/// Image widths that charts are drawn at, in pixels.
inline constexpr int kMinChartWidth = 1000;
inline constexpr int kMaxChartWidth = 10000;

/// Most columns a record of a loaded table can hold: a dBase record has at most 20000 bytes, one of
/// them the deletion flag, and every column takes at least one byte; a comma-separated line holds
/// fewer. A chart that would read more columns than this cannot be fed by any table.
inline constexpr int kMaxRecordColumns = 20000 - 1;

/// Inputs of one chart, gathered by the main window from the shown point and its controls.
struct ChartInput {
    std::span<const float> values;  ///< the point's columns in file order (not owned)
    double latitude = 0;            ///< degrees, the point's y
    double longitude = 0;           ///< degrees, the point's x
    int width = 1200;               ///< image width w in pixels, kMinChartWidth .. kMaxChartWidth
    double hubHeight = 0;           ///< metres above ground, shown in title line 1
    Color colFreq{128, 128, 128};   ///< frequency half-wedges of the roses
    Color colEnergy{0, 0, 255};     ///< energy half-wedges of the roses, bars of the bar charts
    bool shadow = false;            ///< drop shadows beside the bars
    int sectors = 16;               ///< number of direction sectors S
};

/// The footer notice that closes every chart (ASCII).
inline constexpr const char kFooterNotice[] = "Chart made by Breezeplot v1.03";

/// Left edge of a text of width tw centred on a page of width w: w / 2 - tw / 2, each half truncated.
constexpr int CentredX(int w, int tw) { return w / 2 - tw / 2; }

/// A chart page between its opening and its closing.
struct ChartPage {
    int w = 0;            ///< image width
    int H = 0;            ///< image height
    Font font;            ///< the chart font: "Arial" at H / 50 pixels
    int title1Height = 0; ///< text height of title line 1 in the chart font
};

/// Opens the chart page on d: fills (0, 0, w, H) white and draws title1 black in the chart font,
/// centred, with its top at its own text height.
ChartPage OpenChartPage(Draw& d, int w, int H, const std::string& title1);

/// Closes the chart page: draws the footer notice black in the notice font (chart font height / 2 + 1),
/// its right end at x = R and its top two notice heights above the image's bottom edge.
void CloseChartPage(Draw& d, const ChartPage& page, int R);

/// A finished chart image, or the reason there is none.
struct ChartResult {
    Image image;        ///< the chart, opaque pixels; empty when error is set
    std::string error;  ///< empty when the chart was drawn
    bool Ok() const { return error.empty(); }
};

/// Why a record of `have` columns cannot give the named chart, which reads columns 0 .. needed - 1
/// ("The diurnal chart needs 28 columns per record (0 to 27); this record has 20: columns 20 to 27
/// are missing"), or empty when it has them all.
std::string MissingColumnsError(const char* chart, long long needed, long long have);
/// The same for the record of a chart input.
std::string MissingColumnsError(const char* chart, int needed, const ChartInput& in);

/// Reason why a width cannot be drawn, or empty when it lies in kMinChartWidth .. kMaxChartWidth.
std::string CheckChartWidth(int w);

/// Draws a chart into a new image of the given size and returns it without copying the pixels. An
/// image that cannot be allocated gives a reason naming its size instead of the chart.
ChartResult RenderChart(Size size, const std::function<void(Draw&)>& draw);

}  // namespace bp
