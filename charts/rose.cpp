#include "charts/rose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "charts/anychart.h"
#include "framework/core/format.h"
#include "utility/sector.h"
#include "utility/truncate.h"

namespace bp {

namespace {
// Rings are drawn every this many percent.
constexpr int kRingStep = 5;
// The ring labels hang below their rings at 126 degrees clockwise from north (in radians).
constexpr double kRingLabelAngle = 126.0 * std::numbers::pi / 180.0;

// The rose's diameter on a page of width w: three quarters of it.
int RoseDiameter(int w) { return (3 * w) / 4; }

using detail::TruncInt;

// The percentages of a dBase wind-rose record: 100 x the fractions in columns 4 + j and 36 + j.
RoseShares DbfShares(std::span<const float> values, int sectors) {
    RoseShares shares;
    for (int j = 0; j < sectors; j++) {
        shares.freq.push_back(100.0 * double(values[size_t(4 + j)]));
        shares.energy.push_back(100.0 * double(values[size_t(36 + j)]));
    }
    return shares;
}

Result<RoseShares> DbfShares(const ChartInput& in) {
    if (Status input = RoseInputError(in); !input.ok()) return input;
    return DbfShares(in.values, in.sectors);
}
}  // namespace

int RoseRingMax(const RoseShares& shares) {
    double mx = 0.0;
    for (size_t j = 0; j < shares.freq.size(); j++) {
        mx = std::max(mx, shares.freq[j]);
        mx = std::max(mx, shares.energy[j]);
    }
    return TruncInt(mx / kRingStep) * kRingStep + kRingStep;
}

int RoseRingMax(std::span<const float> values, int sectors) { return RoseRingMax(DbfShares(values, sectors)); }

long long RoseColumns(int sectors) { return sectors > 0 ? 36LL + sectors : 4; }

const char* RoseCompassName(int m, int sectors) {
    if (sectors < 1 || m < 0 || m >= sectors) return nullptr;
    const long long sixteenths = 16LL * m;  // 16 m overflows an int for m beyond INT_MAX / 16
    if (sixteenths % sectors != 0) return nullptr;
    return kRoseCompass[sixteenths / sectors];
}

Status RoseSectorsError(int sectors, long long needed) {
    if (needed <= kMaxRecordColumns) return {};
    return Status::Error(
        Format("The wind rose cannot draw %d sectors: they need %lld columns per record, more "
               "than the %d a record can hold",
               sectors, needed, kMaxRecordColumns));
}

Status RoseInputError(const ChartInput& in) {
    const long long needed = RoseColumns(in.sectors);
    if (Status sectors = RoseSectorsError(in.sectors, needed); !sectors.ok()) return sectors;
    const long long have = static_cast<long long>(in.values.size());
    if (have < needed) return MissingColumnsError("wind rose", needed, have);
    for (int j = 0; j < in.sectors; j++)
        for (int col : {4 + j, 36 + j}) {
            float v = in.values[size_t(col)];
            if (!(std::fabs(v) <= kRoseMaxFraction))
                return Status::Error(
                    Format("The wind rose cannot draw column %d: %g is not a sector fraction from %g to %g", col,
                           double(v), -kRoseMaxFraction, kRoseMaxFraction));
        }
    return {};
}

Status PaintRose(Draw& d, const ChartInput& in) { return PaintRoseShares(d, in, DbfShares(in)); }

Result<Image> RenderRose(const ChartInput& in) { return RenderChartOfKind(ChartKind::Rose, in); }

namespace {

// The page of the shares, H pixels high.
void PaintRosePage(Draw& d, const ChartInput& in, const RoseShares& shares, int H) {
    const int w = in.width;
    const int S = int(shares.freq.size());

    // The white page and title line 1 with the hub height.
    ChartPage page =
        OpenChartPage(d, w, H, Format("Annual Wind Frequency and Energy Production at %.0f m AGL", in.hubHeight));
    const Font& font = page.font;

    // Title lines 2 (position) and 3 (mean wind speed), each placed by its own text height: line n's top
    // at n text heights.
    DrawPointTitles(d, page, in, 0, 2);

    // The legend at the lower left: the frequency colour's text above the energy colour's.
    const char* energyText = "Percent Energy Production";
    Size ts = d.GetTextSize(energyText, font);
    d.DrawText(ts.cy, w - (3 * ts.cy) / 2, energyText, font, in.colEnergy);
    const char* freqText = "Percent Wind Frequency";
    ts = d.GetTextSize(freqText, font);
    d.DrawText(ts.cy, w - (5 * ts.cy) / 2, freqText, font, in.colFreq);

    // Geometry: the centre sits one title height below the image's middle.
    const Point c(w / 2, w - w / 2 + page.title1Height);
    const int D = RoseDiameter(w);
    const Rect square(c.x - D / 2, c.y - D / 2, c.x + D / 2, c.y + D / 2);
    const double R2 = D / 2.0;

    // The percentage of the outermost ring, M: every half-wedge is scaled by it.
    const int M = RoseRingMax(shares);

    // Two half-wedges per direction sector, the frequency half counter-clockwise of the sector centre,
    // the energy half clockwise of it; frequency first.
    const double turn = 360.0 / (4 * S);
    for (int j = 0; j < S; j++) {
        DrawSector(d, square, shares.freq[size_t(j)] / M, 2 * j, 2 * S, in.colFreq, in.colFreq, 1, -turn);
        DrawSector(d, square, shares.energy[size_t(j)] / M, 2 * j, 2 * S, in.colEnergy, in.colEnergy, 1, turn);
    }

    // The rings every 5 % up to M, each label before its circle; the label hangs below the ring at 126
    // degrees.
    for (int k = kRingStep; k <= M; k += kRingStep) {
        int rr = (k * D) / (2 * M);
        std::string label = Format("%i %%", k);
        Size ls = d.GetTextSize(label, font);
        int x = c.x + TruncInt(rr * std::sin(kRingLabelAngle) - ls.cx / 2 + 0.5);
        int y = c.y - TruncInt(rr * std::cos(kRingLabelAngle) - ls.cy / 2 + 0.5);
        d.DrawText(x, y, label, font, Black);
        d.DrawEllipse(Rect(c.x - rr, c.y - rr, c.x + rr, c.y + rr), Null, 1, Black);
    }

    // Spokes through opposite sector centres, with the compass names beyond their ends; both ends of a
    // spoke are placed with the size of the first one's name.
    for (int k = 0; k < S / 2; k++) {
        double a = k * std::numbers::pi / (S / 2);
        double sa = std::sin(a), ca = std::cos(a);
        d.DrawLine(TruncInt(c.x + R2 * sa), TruncInt(c.y - R2 * ca), TruncInt(c.x - R2 * sa), TruncInt(c.y + R2 * ca),
                   0, Black);
        const char* name = RoseCompassName(k, S);
        const char* opposite = RoseCompassName(k + S / 2, S);
        if (!name || !opposite) continue;
        Size ns = d.GetTextSize(name, font);
        d.DrawText(TruncInt(c.x - ns.cx / 2.0 + sa * (ns.cx + R2)), TruncInt(c.y - ns.cy / 2.0 - ca * (ns.cy + R2)),
                   name, font, Black);
        d.DrawText(TruncInt(c.x - ns.cx / 2.0 - sa * (ns.cx + R2)), TruncInt(c.y - ns.cy / 2.0 + ca * (ns.cy + R2)),
                   opposite, font, Black);
    }

    // The footer notice, its right end on the rose square's right edge.
    CloseChartPage(d, page, c.x + D / 2);
}

}  // namespace

Status PaintRoseShares(Draw& d, const ChartInput& in, const Result<RoseShares>& shares) {
    return PaintChart(d, ChartKind::Rose, in, shares.status(),
                      [&](Draw& target, int H) { PaintRosePage(target, in, shares.value(), H); });
}

}  // namespace bp
