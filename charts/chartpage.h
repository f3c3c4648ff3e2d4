#pragma once
// The chart page that every chart shares: the image and its size, the white background, the chart
// font, title line 1 and the rule that centres a title line, the footer notice, and the render entry
// that turns a drawing into a finished image. Charts draw headless on any Draw; the main window
// gathers a ChartInput from its controls and hands the finished image on.

#include <functional>
#include <span>
#include <string>

#include "charts/chartkinds.h"
#include "framework/core/color.h"
#include "framework/core/draw.h"
#include "framework/core/geom.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp {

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
    int w = 0;             ///< image width
    int H = 0;             ///< image height
    Font font;             ///< the chart font: "Arial" at H / 50 pixels
    int title1Height = 0;  ///< text height of title line 1 in the chart font
};

/// Opens the chart page on d: fills (0, 0, w, H) white and draws title1 black in the chart font,
/// centred, with its top at its own text height.
ChartPage OpenChartPage(Draw& d, int w, int H, const std::string& title1);

/// Closes the chart page: draws the footer notice black in the notice font (chart font height / 2 + 1),
/// its right end at x = R and its top two notice heights above the image's bottom edge.
void CloseChartPage(Draw& d, const ChartPage& page, int R);

/// Draws title lines 2 ("Latitude = %.3f Longitude = %.3f" of in.latitude, in.longitude) and 3
/// ("Mean Wind Speed = %.2f m/s" of column 3, which in.values must hold) black in the chart font,
/// centred: line 2 with its top at top + row x its text height, line 3 at top + (row + 1) x its own.
void DrawPointTitles(Draw& d, const ChartPage& page, const ChartInput& in, int top, int row);

/// Why a record of `have` columns cannot give the named chart, which reads columns 0 .. needed - 1
/// ("The diurnal chart needs 28 columns per record (0 to 27); this record has 20: columns 20 to 27
/// are missing"); success when it has them all.
Status MissingColumnsError(const char* chart, long long needed, long long have);
/// The same for the record of a chart input.
Status MissingColumnsError(const char* chart, int needed, const ChartInput& in);

/// Why a width cannot be drawn; success when it lies in kMinChartWidth .. kMaxChartWidth.
Status CheckChartWidth(int w);

/// Draws a chart into a new image of the given size and returns it without copying the pixels (opaque
/// pixels). An image that cannot be allocated gives a reason naming its size instead of the chart.
Result<Image> RenderChart(Size size, const std::function<void(Draw&)>& draw);

/// Paints the page of a chart whose input has been checked, H = ChartHeight of the chart's kind
/// pixels high, on d.
using PagePainter = std::function<void(Draw& d, int H)>;

/// Paints a chart of the kind on d, H = ChartHeight(kind, in.width) high; draws nothing and fails with
/// inputCheck's reason when the input failed its check.
Status PaintChart(Draw& d, ChartKind kind, const ChartInput& in, const Status& inputCheck, const PagePainter& paint);

}  // namespace bp
