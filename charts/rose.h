#pragma once
// The wind rose of one point of a dBase wind-rose table: per direction sector two half-wedges side
// by side, the share of the year with wind from that sector (frequency colour, counter-clockwise
// half) and its share of the annual energy production (energy colour, clockwise half), over rings
// every 5 %, spokes through the sector centres and compass names.
//
// Columns read (counted from 0): 3 mean wind speed (m/s); 4 + j frequency fraction and 36 + j energy
// fraction of direction sector j = 0 .. S - 1, each 0 .. 1. Sector j is centred on j * 360 / S degrees
// clockwise from north.

#include <span>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "framework/core/draw.h"

namespace bp {

/// The compass names of the spoke ends, clockwise from north.
inline constexpr const char* kRoseCompass[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                 "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

/// Largest sector fraction magnitude a rose draws (1000 %); beyond it the rings would run into the
/// hundreds.
inline constexpr double kRoseMaxFraction = 10.0;

/// What a wind rose draws for each direction sector j = 0 .. S - 1, in percent. Both wind roses draw
/// the same page from their shares; they differ in how they take them from a record.
struct RoseShares {
    std::vector<double> freq;    ///< frequency-colour half-wedge (counter-clockwise half of sector j)
    std::vector<double> energy;  ///< energy-colour half-wedge (clockwise half of sector j)
};

/// Ring maximum M in percent: the next multiple of 5 strictly above the largest share (0 % gives 5,
/// 20 % gives 25). Negative shares do not lower it.
int RoseRingMax(const RoseShares& shares);
/// Ring maximum of a dBase wind-rose record: RoseRingMax of its frequency and energy percentages.
/// values must hold 36 + S columns and pass RoseInputError.
int RoseRingMax(std::span<const float> values, int sectors);

/// Compass name of spoke end m of S (clockwise from north), or nullptr when no name of the 16-point
/// compass lies exactly at its direction.
const char* RoseCompassName(int m, int sectors);

/// Columns a dBase wind-rose record needs for S = sectors: 36 + S (columns 0 .. 35 + S); 4 when S < 1,
/// which reads no sector.
long long RoseColumns(int sectors);

/// Why a wind rose of S sectors, whose records need `needed` columns, cannot be fed by any table
/// (needed beyond kMaxRecordColumns); success when a record can hold them.
Status RoseSectorsError(int sectors, long long needed);

/// Why the point cannot be drawn as a wind rose (S = in.sectors needs more columns than a record can
/// hold, its record lacks columns, or a sector fraction is not a number or beyond +-kRoseMaxFraction);
/// success when it can.
Status RoseInputError(const ChartInput& in);

/// Draws the wind-rose chart page of the point, w x w pixels with w = in.width, on d. Draws nothing and
/// fails with RoseInputError's reason when the point cannot be drawn.
Status PaintRose(Draw& d, const ChartInput& in);

/// The wind rose as a finished image: RenderChartOfKind(ChartKind::Rose, in).
Result<Image> RenderRose(const ChartInput& in);

/// Draws the wind-rose chart page of the shares on d, S = the number of each (in.sectors is not
/// read): titles (title line 3 reads column 3 of in.values, which must exist), legend, half-wedges,
/// rings, spokes and compass names, footer. Draws nothing and fails with the shares' reason when
/// there are none.
Status PaintRoseShares(Draw& d, const ChartInput& in, const Result<RoseShares>& shares);

}  // namespace bp
