#pragma once
// Geodesy: datum ellipsoids, UTM zones, conversions between longitude/latitude and UTM by the
// Transverse Mercator power series, and the drop of a spherical earth below a tangent plane.
// Angles are decimal degrees, east and north positive; distances are metres. Nothing is checked:
// zones outside 1..60 and points far from the central meridian get what the series gives.

#include <string>

#include "framework/core/geom.h"

namespace bp {

/// Ellipsoid semi-axes (m) and the scale factor on the central meridian.
struct DatumParameters {
    double a = 6378137.0;         ///< semi-major axis, m
    double b = 6356752.31424518;  ///< semi-minor axis, m
    double k0 = 0.9996;           ///< scale factor on the central meridian
};

/// Parameters of the datum named by `datum`, first match wins: text holding "WGS" and "84" (WGS 84),
/// "NAD" and "83", "NAD" and "27" (Clarke 1866), "OSGB" and "36" (Airy 1830); anything else gets
/// WGS 84. Case-sensitive; the two parts may stand anywhere in the text.
DatumParameters GetDatumParameters(const std::string& datum);

/// UTM zone of lonlat.x (longitude): trunc(lon / 6 + 31), no clamping (−180 → 1, 180 → 61).
int GetUtmZone(Pointf lonlat);

/// (easting, northing) in metres of lonlat (x longitude, y latitude) in the zone of its longitude.
/// False easting 500000; points south of the equator get a false northing of 10000000.
Pointf LatLongToUtm(Pointf lonlat, const std::string& datum);
/// The same in the given zone (central meridian 6·zone − 183), also for longitudes outside it.
Pointf LatLongToUtm(Pointf lonlat, int zone, const std::string& datum);

/// (longitude, latitude) of a UTM position. `northing` is the distance from the equator without
/// false northing; set `south` for a point south of the equator.
Pointf UtmToLatLong(double easting, double northing, int zone, bool south, const std::string& datum);
/// (longitude, latitude) of utm (x easting, y northing) north of the equator.
Pointf UtmToLatLong(Pointf utm, int zone, const std::string& datum);

/// Height in metres (0 or negative) of a sphere of radius 6378135 m at the point (px, py) below
/// the plane touching it at the centre of the area with corners (x1, y1) and (x2, y2); planar
/// metres. Worked in single precision, so it stays 0 up to about 1557 m from the centre.
float CurvatureDrop(double x1, double y1, double x2, double y2, double px, double py);

}  // namespace bp
