/*
 * Draws the parts every chart page shares and turns a page drawing into a finished image.
 * OpenChartPage comes first: it clears the page, fixes the chart font and returns the ChartPage
 * that DrawPointTitles and CloseChartPage read. RenderChart supplies the Draw a painter works on,
 * and PaintChart runs that painter only after the kind's input check has passed.
 */
#include "charts/chartpage.h"

#include <new>

#include "framework/core/format.h"
#include "framework/gui/imagedraw.h"

namespace bp {

namespace {
// The chart font's height is the page's height over this many.
constexpr int kPageFontLines = 50;
}  // namespace

ChartPage OpenChartPage(Draw& d, int w, int H, const std::string& title1) {
    ChartPage page;
    page.w = w;
    page.H = H;
    d.DrawRect(Rect(0, 0, w, H), White);
    // At H = 900 the font is 900 / 50 = 18 pixels high.
    page.font = Font().FaceName("Arial").Height(H / kPageFontLines);
    Size ts = d.GetTextSize(title1, page.font);
    // The line's top sits at its own text height, leaving one text height of white above it.
    d.DrawText(CentredX(w, ts.cx), ts.cy, title1, page.font, Black);
    page.title1Height = ts.cy;
    return page;
}

void CloseChartPage(Draw& d, const ChartPage& page, int R) {
    Font notice = page.font;
    notice.Height(page.font.GetHeight() / 2 + 1);  // half the chart font, never 0
    Size ns = d.GetTextSize(kFooterNotice, notice);
    d.DrawText(R - ns.cx, page.H - 2 * ns.cy, kFooterNotice, notice, Black);
}

void DrawPointTitles(Draw& d, const ChartPage& page, const ChartInput& in, int top, int row) {
    std::string title2 = Format("Latitude = %.3f Longitude = %.3f", in.latitude, in.longitude);
    Size ts = d.GetTextSize(title2, page.font);
    d.DrawText(CentredX(page.w, ts.cx), top + row * ts.cy, title2, page.font, Black);
    std::string title3 = Format("Mean Wind Speed = %.2f m/s", double(in.values[3]));
    ts = d.GetTextSize(title3, page.font);
    d.DrawText(CentredX(page.w, ts.cx), top + (row + 1) * ts.cy, title3, page.font, Black);
}

Status MissingColumnsError(const char* chart, long long needed, long long have) {
    if (have >= needed) return {};
    // A single missing column is named alone; with needed 28 and have 20 the text reads "columns
    // 20 to 27 are missing".
    std::string missing = have == needed - 1 ? Format("column %lld is missing", needed - 1)
                                             : Format("columns %lld to %lld are missing", have, needed - 1);
    return Status::Error(Format("The %s needs %lld columns per record (0 to %lld); this record has %lld: %s", chart,
                                needed, needed - 1, have, missing.c_str()));
}

Status MissingColumnsError(const char* chart, int needed, const ChartInput& in) {
    return MissingColumnsError(chart, needed, static_cast<long long>(in.values.size()));
}

Status CheckChartWidth(int w) {
    // Both bounds are inclusive: 1000 and 10000 pass, 999 fails.
    if (w >= kMinChartWidth && w <= kMaxChartWidth) return {};
    return Status::Error(Format("Image width %d is outside %d to %d pixels", w, kMinChartWidth, kMaxChartWidth));
}

Result<Image> RenderChart(Size size, const std::function<void(Draw&)>& draw) {
    try {
        ImageDraw image(size);
        draw(image);
        return image.TakeImage();
    } catch (const std::bad_alloc&) {
        // Four bytes per pixel: 1200 x 900 gives 4.32 MB, printed as "4 MB".
        double mb = double(size.cx) * double(size.cy) * 4.0 / 1e6;
        return Status::Error(
            Format("Not enough memory for a chart image of %d x %d pixels (%.0f MB)", size.cx, size.cy, mb));
    }
}

Status PaintChart(Draw& d, ChartKind kind, const ChartInput& in, const Status& inputCheck, const PagePainter& paint) {
    // A failed check returns before paint is called, so nothing is drawn on d.
    if (!inputCheck.ok()) return inputCheck;
    paint(d, ChartHeight(kind, in.width));
    return {};
}

}  // namespace bp
