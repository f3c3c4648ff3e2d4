/*
 * Implements the shared chart-test helpers: wrappers that route each ChartKind to the chart
 * library's input check, painter and renderer; sample values for each kind; and readers of a
 * RecordingDraw that find texts by content, bars by their one-pixel columns and rose half-wedges
 * by colour and bearing. ChartTest::Record copies `values` and the width into `in`, clears the
 * recording and draws, so every ChartTest query reads only the chart drawn last and must follow a
 * Record call. The geometry helpers work out expected positions either from installed fonts or
 * from FixedTextSize.
 */
#include "tests/charts/chartfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "charts/anychart.h"
#include "framework/core/format.h"
#include "framework/gui/imagedraw.h"
#include "tests/common/why.h"

namespace bp::test {

// For example, "NNE" in a font of height 24 measures 30 x 27, while "W" alone measures 15 x 27.
Size FixedTextSize(const std::string& text, const Font& font) {
    return Size(text == "W" ? 15 : 10 * int(text.size()), font.GetHeight() + 3);
}

const char* KindName(ChartKind kind) {
    const ChartKindInfo* info = FindChartKind(kind);
    return info ? info->name : "no chart";
}

// A None kind fails the test, but the call is still forwarded, so the library's own answer for
// None is what comes back.
Status InputError(ChartKind kind, const ChartInput& in) {
    EXPECT_NE(kind, ChartKind::None);
    return ChartInputError(kind, in);
}

Status DrawChart(ChartKind kind, Draw& d, const ChartInput& in) {
    EXPECT_NE(kind, ChartKind::None);
    return PaintChartOfKind(kind, d, in);
}

Result<Image> Render(ChartKind kind, const ChartInput& in) {
    EXPECT_NE(kind, ChartKind::None);
    return RenderChartOfKind(kind, in);
}

namespace {

// A sample point of the kind (16 sectors for the roses): the compiler asks for a new kind's point here.
std::vector<float> SampleValues(ChartKind kind) {
    std::vector<float> v;
    switch (kind) {
    case ChartKind::Rose:
        // Rose: two 16-value blocks at 4..19 and 36..51; for j = 0 both hold 1/48, and for j = 1
        // they hold 2/48 and 3/48.
        v.assign(52, 0.0f);
        for (int j = 0; j < 16; j++) {
            v[size_t(4 + j)] = float(j % 5 + 1) / 48;
            v[size_t(36 + j)] = float((j * 7) % 5 + 1) / 48;
        }
        break;
    case ChartKind::RoseCsv:
        v.assign(40, 0.0f);
        for (int j = 0; j < 16; j++) {
            // RoseCsv: 16 pairs from index 8; j = 0 sets v[8] = 2 and v[9] = 1.
            v[size_t(8 + 2 * j)] = float(j % 4 + 2);
            v[size_t(9 + 2 * j)] = float(j % 3 + 1);
        }
        break;
    case ChartKind::Diurnal:
        v.assign(28, 0.0f);
        for (int k = 4; k < 28; k++) v[size_t(k)] = 4.0f + float(k % 9) * 0.7f;
        break;
    case ChartKind::Monthly:
        v.assign(16, 0.0f);
        for (int k = 4; k < 16; k++) v[size_t(k)] = 5.0f + float(k % 5) * 0.9f;
        break;
    case ChartKind::Distribution:
        v.assign(29, 0.0f);
        v[5] = 7.5f;  // Weibull C
        v[6] = 2.1f;  // Weibull K
        // The 22 values rise from 0/80 at j = 0 to 11/80 at j = 11, then fall to 10/80 at j = 12
        // and 1/80 at j = 21.
        for (int j = 0; j < 22; j++) v[size_t(7 + j)] = float(j < 12 ? j : 22 - j) / 80;
        break;
    case ChartKind::None: break;
    }
    // None yields an empty vector, so only the kinds filled above receive the mean.
    if (v.size() > 3) v[3] = 6.84f;  // the mean wind speed
    return v;
}

}  // namespace

std::vector<SamplePoint> SamplePoints() {
    std::vector<SamplePoint> points;
    for (const ChartKindInfo& k : ChartKinds()) points.push_back({k.kind, SampleValues(k.kind)});
    return points;
}

std::vector<DrawOp> TextsOf(const RecordingDraw& d, const std::string& s) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : d.ops)
        if (op.kind == DrawOp::TEXT && op.text == s) out.push_back(op);
    return out;
}

// The loop runs past the first match so that a duplicate is caught; on a duplicate it returns
// nullptr, and callers then skip their checks of that text.
const DrawOp* FindText(const RecordingDraw& d, const std::string& s) {
    const DrawOp* found = nullptr;
    for (const DrawOp& op : d.ops) {
        if (op.kind != DrawOp::TEXT || op.text != s) continue;
        if (found) {
            ADD_FAILURE() << "\"" << s << "\" is drawn more than once";
            return nullptr;
        }
        found = &op;
    }
    return found;
}

void ExpectTexts(const RecordingDraw& d, const std::vector<TextAt>& texts) {
    for (const TextAt& t : texts) {
        SCOPED_TRACE(t.text);
        const DrawOp* op = FindText(d, t.text);
        if (!op) {
            ADD_FAILURE() << "\"" << t.text << "\" is not drawn";
            continue;
        }
        EXPECT_EQ(op->points[0], t.at);
        EXPECT_EQ(op->angle, t.angle);
        EXPECT_EQ(op->font, t.font);
        EXPECT_EQ(op->color, t.ink);
    }
}

void ExpectCounts(const RecordingDraw& d, const std::vector<std::pair<DrawOp::Kind, size_t>>& counts) {
    // names is indexed by the kind's value, so its order must follow DrawOp::Kind's.
    const char* names[] = {"rectangles", "lines", "polylines", "polygons", "ellipses", "texts", "images"};
    for (DrawOp::Kind kind : {DrawOp::RECT, DrawOp::LINE, DrawOp::POLYLINE, DrawOp::POLYGON, DrawOp::ELLIPSE,
                              DrawOp::TEXT, DrawOp::IMAGE}) {
        size_t expected = 0;
        // A kind left out of counts expects 0; a kind listed twice takes its last count.
        for (auto [k, n] : counts)
            if (k == kind) expected = n;
        EXPECT_EQ(d.Of(kind).size(), expected) << names[kind];
    }
}

std::vector<DrawOp> BarColumns(const RecordingDraw& d) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : d.Of(DrawOp::RECT))
        if (op.rect.Width() == 1) out.push_back(op);
    // The sort is stable, so columns with the same left keep their drawing order.
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawOp& a, const DrawOp& b) { return a.rect.left < b.rect.left; });
    return out;
}

std::vector<BarRun> BarRuns(const RecordingDraw& d) {
    std::vector<BarRun> out;
    for (const DrawOp& op : BarColumns(d)) {
        if (op.color == LtGray) continue;
        // The rectangle starts one row below the bar's top; for example, rect (100, 51)-(101, 301)
        // gives top 50 and foot 300.
        BarRun column{op.rect.left, 1, op.rect.top - 1, op.rect.bottom - 1};
        // A column joins the current run only if it touches it and has the same top and foot, so
        // two touching bars of equal height read as one run.
        if (!out.empty() && out.back().left + out.back().width == column.left && out.back().top == column.top &&
            out.back().foot == column.foot)
            out.back().width++;
        else
            out.push_back(column);
    }
    return out;
}

Rect InstalledPlot(int w, const std::string& xTitle) {
    const int H = ChartHeight(ChartKind::Diurnal, w);
    const int th = GetTextSize(xTitle, Font("Arial", H / 50)).cy;
    // With th = 21 and w = 1200 this gives (84, 84, 1158, H - 105).
    return Rect(4 * th, 4 * th, w - 2 * th, H - 5 * th);
}

Point InstalledRoseCentre(int w, double hubHeight) {
    const Font font("Arial", w / 50);
    const Size ts = GetTextSize(Format("Annual Wind Frequency and Energy Production at %.0f m AGL", hubHeight), font);
    // For w = 1200 and a title 27 high this is (600, 627), which is kRoseCentre; for an odd w, w -
    // w / 2 rounds up.
    return Point(w / 2, w - w / 2 + ts.cy);
}

void ExpectOpaque(const Image& image) {
    // ASSERT stops at the first translucent pixel, so a broken image reports a single failure.
    for (size_t k = 0; k < image.GetLength(); k++) ASSERT_EQ(image.Begin()[k].a, 255) << "pixel " << k;
}

double Bearing(Point from, Point to) {
    // Screen y grows downward, hence from.y - to.y: a point straight above gives 0, one to the
    // right 90, one below 180 and one to the left -90.
    return std::atan2(double(to.x - from.x), double(from.y - to.y)) * 180 / std::numbers::pi;
}

void ChartTest::Record(ChartKind kind, int width) {
    in.values = values;
    in.width = width;
    d.ops.clear();
    // ASSERT leaves only Record, so the calling test keeps running after a refused point.
    ASSERT_EQ(Why(DrawChart(kind, d, in)), "");
}

std::vector<std::string> ChartTest::CompassNames() const {
    std::vector<std::string> names;
    for (const DrawOp& op : d.Of(DrawOp::TEXT))
        if (op.text.size() <= 3 && op.text.find('%') == std::string::npos) names.push_back(op.text);
    return names;
}

void ChartTest::ExpectCompassNames(Point c, const std::vector<std::string>& names) const {
    EXPECT_THAT(CompassNames(), testing::UnorderedElementsAreArray(names));
    // Spoke k (0 .. S / 2 - 1) points at a = k pi / (S / 2) and its opposite; the name at its first
    // end has its box's top-left at (c.x - tw / 2 + sin a (tw + R2), c.y - th / 2 - cos a (th + R2)),
    // the name at its other end the mirror of that, with the first end's name's size tw x th.
    const int half = in.sectors / 2;
    // The integer division happens first: for w = 1200, 900 / 2 = 450.
    const double R2 = double((3 * in.width) / 4) / 2.0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const DrawOp* op = Text(name);
        if (!op) continue;
        // The sixteen compass directions clockwise from north, written out here rather than taken
        // from the chart, so that a name in the chart's table at the wrong place shows.
        static const std::string compass[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
        const auto at = std::find(std::begin(compass), std::end(compass), name);
        ASSERT_NE(at, std::end(compass));
        const int direction = int(at - std::begin(compass));  // in 16ths of a turn from north
        const int first = direction % 8;                      // the spoke's first end
        // With 8 sectors (half = 4), NNE gives 1 * 4 % 8 = 4, and no spoke matches it.
        ASSERT_EQ(first * half % 8, 0) << "no spoke of " << in.sectors << " sectors points at " << name;
        const int k = first * half / 8;
        const double a = double(k) * 3.141592653589793 / double(half);
        // Both ends use the first end's size: W (direction 12) is placed with E's 10-wide size, so
        // a W placed with its own 15 is off.
        const Size ts = FixedTextSize(compass[first], op->font);
        const double side = direction < 8 ? 1.0 : -1.0;
        // For N with 16 sectors, w = 1200, font 24 and c = (600, 627): a = 0, ts = (10, 27),
        // giving (595, trunc(627 - 13.5 - 477)) = (595, 136).
        const Point expected(int(std::trunc(c.x - ts.cx / 2.0 + side * std::sin(a) * (ts.cx + R2))),
                             int(std::trunc(c.y - ts.cy / 2.0 - side * std::cos(a) * (ts.cy + R2))));
        EXPECT_EQ(op->points[0], expected);
    }
}

std::vector<int> ChartTest::RingRadii() const {
    std::vector<int> radii;
    for (const DrawOp& op : d.Of(DrawOp::ELLIPSE)) radii.push_back(op.rect.Width() / 2);
    std::sort(radii.begin(), radii.end());
    return radii;
}

DrawOp ChartTest::OuterRing() const {
    std::vector<DrawOp> rings = d.Of(DrawOp::ELLIPSE);
    EXPECT_FALSE(rings.empty());
    // With no ring, the test has already failed and a default DrawOp is returned.
    if (rings.empty()) return {};
    return *std::max_element(rings.begin(), rings.end(),
                             [](const DrawOp& a, const DrawOp& b) { return a.rect.Width() < b.rect.Width(); });
}

std::vector<DrawOp> ChartTest::Wedges(Color col, Point c) const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : d.Of(DrawOp::POLYGON))
        if (op.color == col && op.points != std::vector<Point>(op.points.size(), c)) out.push_back(op);
    // Point size / 2 - 1 is taken as the arc's middle; the stable sort keeps drawing order for
    // equal bearings.
    auto middle = [&](const DrawOp& op) { return Bearing(c, op.points[op.points.size() / 2 - 1]); };
    std::stable_sort(out.begin(), out.end(), [&](const DrawOp& a, const DrawOp& b) { return middle(a) < middle(b); });
    return out;
}

int ChartTest::Collapsed(Point c) const {
    int n = 0;
    for (const DrawOp& op : d.Of(DrawOp::POLYGON)) n += op.points == std::vector<Point>(op.points.size(), c);
    return n;
}

}  // namespace bp::test
