/*
 * GetDatumParameters picks an ellipsoid by matching two pieces of text, and both UTM conversions
 * look it up on every call. LatLongToUtm evaluates the meridional arc series for the northing on
 * the central meridian, then adds terms in powers of the longitude offset p for northing and
 * easting. UtmToLatLong goes back through the footpoint latitude fp and series in D, the scaled
 * distance from the central meridian. CurvatureDrop ignores datums and uses a fixed sphere.
 */
#include "utility/geodesy.h"

#include <cmath>
#include <numbers>

#include "utility/truncate.h"

namespace bp {

namespace {

// Both pieces may stand in either order, so "84 WGS" matches just as "WGS84" does.
bool HasBoth(const std::string& text, const char* one, const char* two) {
    return text.find(one) != std::string::npos && text.find(two) != std::string::npos;
}

}  // namespace

DatumParameters GetDatumParameters(const std::string& datum) {
    // The order of the tests decides only for text holding several pairs: "WGS84 NAD27" yields WGS
    // 84.
    if (HasBoth(datum, "WGS", "84")) return {6378137.0, 6356752.31424518, 0.9996};
    if (HasBoth(datum, "NAD", "83")) return {6378137.0, 6356752.31414036, 0.9996};
    if (HasBoth(datum, "NAD", "27")) return {6378206.4, 6356583.8, 0.9996};
    if (HasBoth(datum, "OSGB", "36")) return {6377563.396, 6356256.909, 0.9996012717};
    return {6378137.0, 6356752.31424518, 0.9996};
}

// Example: longitude −3.2 gives −0.533 + 31 = 30.47, so zone 30, whose central meridian 6·30 − 183
// is −3°.
int GetUtmZone(Pointf lonlat) { return detail::TruncInt(lonlat.x / 6.0 + 31.0); }

Pointf LatLongToUtm(Pointf lonlat, const std::string& datum) { return LatLongToUtm(lonlat, GetUtmZone(lonlat), datum); }

Pointf LatLongToUtm(Pointf lonlat, int zone, const std::string& datum) {
    const DatumParameters d = GetDatumParameters(datum);
    const double a = d.a, b = d.b, k0 = d.k0;
    // The third flattening n builds every arc coefficient below.
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;

    // Meridional arc coefficients.
    const double A1 = a * ((1 - n) + (5.0 / 4.0) * n2 * (1 - n) + (81.0 / 64.0) * n4 * (1 - n));
    const double B1 = (3 * a * n / 2) * ((1 - n) + (7.0 / 8.0) * n2 * (1 - n) + (55.0 / 64.0) * n4 * (1 - n));
    const double C1 = (15 * a * n2 / 16) * ((1 - n) + (3.0 / 4.0) * n2 * (1 - n));
    const double D1 = (35 * a * n3 / 48) * ((1 - n) + (11.0 / 16.0) * n2 * (1 - n));
    const double E1 = (315 * a * n4 / 512) * (1 - n);

    const double phi = lonlat.y * std::numbers::pi / 180.0;
    // S is the meridian arc length from the equator to latitude phi, and K1 scales it by k0 into
    // the northing on the central meridian.
    const double S =
        A1 * phi - B1 * std::sin(2 * phi) + C1 * std::sin(4 * phi) - D1 * std::sin(6 * phi) + E1 * std::sin(8 * phi);
    const double K1 = S * k0;

    const double e = std::sqrt(1 - b * b / (a * a));
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);
    const double nu = a / std::sqrt(1 - e * e * sinPhi * sinPhi);
    const double s = 4.84813681109536e-06;  // one arc-second in radians (the series' sin 1")

    // K2 and K3 are written for p in units of 10000″, which is where their factors 1e8 and 1e16
    // (10000² and 10000⁴) come from.
    const double K2 = nu * sinPhi * cosPhi * s * s * k0 * 1e8 / 2;
    const double lon0 = 6 * zone - 183;
    // Example: longitude −3.2 in zone 30 gives (−3.2 + 3)·0.36 = −0.072.
    const double p = (lonlat.x - lon0) * 3600 / 10000;  // longitude difference in 10000"
    const double ep2 = e * e / (1 - e * e);
    const double cos2 = cosPhi * cosPhi, tan2 = tanPhi * tanPhi;
    const double K3 = (s * s * s * s * nu * sinPhi * cosPhi * cos2 / 24) *
                      (5 - tan2 + 9 * ep2 * cos2 + 4 * (ep2 * ep2) * cos2 * cos2) * k0 * 1e16;

    double northing = K2 * p * p + K1 + K3 * p * p * p * p;
    // A point south of the equator comes out negative here, and this adds its false northing.
    if (northing < 0) northing += 10000000;

    const double K4 = nu * cosPhi * s * k0 * 10000;
    const double sc = s * cosPhi;
    const double K5 = sc * sc * sc * (nu / 6) * (1 - tan2 + ep2 * cos2) * k0 * 1e12;
    // The false easting puts the central meridian at 500000.
    const double easting = K4 * p + K5 * p * p * p + 500000;
    return Pointf(easting, northing);
}

Pointf UtmToLatLong(double easting, double northing, int zone, bool south, const std::string& datum) {
    const DatumParameters d = GetDatumParameters(datum);
    const double a = d.a, b = d.b, k0 = d.k0;
    const double e = std::sqrt(1 - b * b / (a * a));
    const double e2 = e * e, e4 = e2 * e2, e6 = e4 * e2;
    const double r = std::sqrt(1 - e2);
    const double e1 = (1 - r) / (1 + r);
    const double ep2 = e2 / (1 - e2);

    // M is the meridian arc, mu is the same arc as a rectifying latitude, and fp is the footpoint
    // latitude whose arc equals M.
    const double M = northing / k0;
    const double mu = M / (a * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
    const double e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
    const double J1 = 3 * e1 / 2 - 27 * e1_3 / 32;
    const double J2 = 21 * e1_2 / 16 - 55 * e1_4 / 32;
    const double J3 = 151 * e1_3 / 96;
    const double J4 = 1097 * e1_4 / 512;
    const double fp =
        mu + J1 * std::sin(2 * mu) + J2 * std::sin(4 * mu) + J3 * std::sin(6 * mu) + J4 * std::sin(8 * mu);

    // Because x is measured westward, the longitude below subtracts its series from lon0.
    const double x = 500000 - easting;  // positive west of the central meridian
    const double esin = e * std::sin(fp);
    const double N1 = a / std::sqrt(1 - esin * esin);
    const double R1 = a * (1 - e2) / std::pow(1 - esin * esin, 1.5);
    const double tanFp = std::tan(fp), cosFp = std::cos(fp);
    const double Q1 = N1 * tanFp / R1;
    const double D = x / (N1 * k0);
    const double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;
    const double Q2 = D2 / 2;
    const double T1 = tanFp * tanFp;
    const double C1 = ep2 * cosFp * cosFp;
    const double Q3 = (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * ep2) * D4 / 24;
    const double Q4 = (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * ep2 - 3 * C1 * C1) * D6 / 720;

    // With south set, the latitude is mirrored, since the series ran on the distance from the
    // equator.
    double lat = (fp - Q1 * (Q2 - Q3 + Q4)) * 180 / std::numbers::pi;
    if (south) lat *= -1;

    const double Q5 = D;
    const double Q6 = (1 + 2 * T1 + C1) * D3 / 6;
    const double Q7 = (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * ep2 + 24 * T1 * T1) * D5 / 120;
    const double lon0 = 6 * zone - 183;
    const double lon = lon0 - ((Q5 - Q6 + Q7) / cosFp) * 180 / std::numbers::pi;
    return Pointf(lon, lat);
}

Pointf UtmToLatLong(Pointf utm, int zone, const std::string& datum) {
    return UtmToLatLong(utm.x, utm.y, zone, false, datum);
}

float CurvatureDrop(double x1, double y1, double x2, double y2, double px, double py) {
    // The planar distance d to the area's centre is taken as an arc of the sphere, giving angle t
    // = d / R and drop R·(1 − cos t).
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double dx = px - cx, dy = py - cy;
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    const float t = static_cast<float>(d / 6378135.0);
    const float c = static_cast<float>(std::cos(double(t)));
    // The result is negative, below the tangent plane. Example: d 100000 m gives t ≈ 0.01568 and a
    // drop of about −784 m.
    return static_cast<float>((1.0f - c) * -6378135.0);
}

}  // namespace bp
