#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "utility/utility.h"

using namespace bp;

namespace {

TEST(Geodesy, UtmZone) {
    struct Case {
        double lon;
        int zone;
    } cases[] = {{-180, 1}, {-177, 1},  {-3, 30}, {-0.5, 30},  {0, 31},
                 {3, 31},   {5.99, 31}, {6, 32},  {179.9, 60}, {180, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(GetUtmZone(Pointf(c.lon, 45)), c.zone);
    }
}

TEST(Geodesy, DatumRows) {
    struct Case {
        const char* datum;
        double a, b, k0;
    } cases[] = {
        {"WGS 84", 6378137.0, 6356752.31424518, 0.9996},
        {"NAD83", 6378137.0, 6356752.31414036, 0.9996},
        {"83 (NAD)", 6378137.0, 6356752.31414036, 0.9996},  // its words may stand in any order
        {"NAD 27", 6378206.4, 6356583.8, 0.9996},
        {"NAD1927", 6378206.4, 6356583.8, 0.9996},                  // holds "27"
        {"OSGB 36", 6377563.396, 6356256.909, 0.9996012717},        // Airy 1830
        {"WGS84 over NAD83", 6378137.0, 6356752.31424518, 0.9996},  // first row wins
        {"nad 27", 6378137.0, 6356752.31424518, 0.9996},            // case-sensitive: default row
        {"ED50", 6378137.0, 6356752.31424518, 0.9996},
        {"", 6378137.0, 6356752.31424518, 0.9996},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datum);
        const DatumParameters d = GetDatumParameters(c.datum);
        EXPECT_EQ(d.a, c.a);
        EXPECT_EQ(d.b, c.b);
        EXPECT_EQ(d.k0, c.k0);
    }
}

TEST(Geodesy, LatLongToUtmKnownPoints) {
    struct Case {
        const char* what;
        Pointf lonlat;
        const char* datum;
        double easting, northing, tolerance;
    } cases[] = {
        {"published example", {-75, 40}, "WGS 84", 500000, 4427757.22, 0.005},
        {"same on Clarke 1866", {-75, 40}, "NAD 27", 500000, 4427547.18, 0.005},
        {"south of the equator: false northing", {-75, -40}, "WGS 84", 500000, 10000000 - 4427757.22, 0.005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pointf u = LatLongToUtm(c.lonlat, 18, c.datum);
        EXPECT_NEAR(u.x, c.easting, c.tolerance);
        EXPECT_NEAR(u.y, c.northing, c.tolerance);
        EXPECT_EQ(LatLongToUtm(c.lonlat, c.datum), u);  // zone 18 is the longitude's own
    }
    // Exact on the central meridian and on the equator.
    EXPECT_EQ(LatLongToUtm(Pointf(3, 52.1), "WGS 84").x, 500000.0);
    EXPECT_EQ(LatLongToUtm(Pointf(4.2, 0), "WGS 84").y, 0.0);
    // The given zone is used even when the longitude lies outside it.
    EXPECT_EQ(LatLongToUtm(Pointf(-69, 40), 19, "WGS 84").x, 500000.0);
    EXPECT_GT(LatLongToUtm(Pointf(-69, 40), 18, "WGS 84").x, 1000000.0);
}

TEST(Geodesy, UtmToLatLongKnownPoints) {
    // Exact transverse Mercator positions (Krüger series) converted back: the footpoint series is
    // exact to far below a millimetre here.
    struct Case {
        double e, n;
        Pointf lonlat;
    } cases[] = {
        {754974.1739300935, 4465374.756591713, {-72, 40.3}},
        {669975.6591045691, 4462974.363170618, {-73, 40.3}},
        {813926.3204335673, 2214294.0263264766, {-72, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const Pointf p = UtmToLatLong(c.e, c.n, 18, false, "WGS 84");
        EXPECT_NEAR(p.x, c.lonlat.x, 1e-8);
        EXPECT_NEAR(p.y, c.lonlat.y, 1e-8);
    }
    EXPECT_EQ(UtmToLatLong(500000, 4000000, 31, false, "WGS 84").x, 3.0);  // central meridian
    EXPECT_EQ(UtmToLatLong(612000, 0, 31, false, "WGS 84").y, 0.0);        // equator
    // South of the equator: the distance from the equator with the flag set.
    const Pointf south = LatLongToUtm(Pointf(-74, -40), 18, "WGS 84");
    const Pointf back = UtmToLatLong(south.x, 10000000 - south.y, 18, true, "WGS 84");
    EXPECT_NEAR(back.x, -74, 1e-6);
    EXPECT_NEAR(back.y, -40, 1e-6);
    // The one-point form is the northern-hemisphere conversion.
    EXPECT_EQ(UtmToLatLong(Pointf(584985.6885, 4461534.8611), 18, "NAD 27"),
              UtmToLatLong(584985.6885, 4461534.8611, 18, false, "NAD 27"));
}

// Exact transverse Mercator positions made by PROJ (tools/make_utm_reference.sh) on the ellipsoids of
// the datum table, 80° S to 84° N and up to 3° either side of the central meridian.
struct UtmReference {
    struct Ellipsoid {
        std::string datum;
        double a, b, k0;
    };
    struct Point {
        std::string datum;
        int zone;
        double lon, lat, easting, northing;
    };
    std::vector<Ellipsoid> ellipsoids;
    std::vector<Point> points;
};

const UtmReference& Reference() {
    static const UtmReference ref = [] {
        UtmReference r;
        std::ifstream in(BP_TEST_DATA "/geodesy/utm_reference.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            fields.imbue(std::locale::classic());
            std::string first;
            fields >> first;
            if (first == "datum") {
                UtmReference::Ellipsoid e;
                fields >> e.datum >> e.a >> e.b >> e.k0;
                if (fields) r.ellipsoids.push_back(e);
            } else {
                UtmReference::Point p{first, 0, 0, 0, 0, 0};
                fields >> p.zone >> p.lon >> p.lat >> p.easting >> p.northing;
                if (fields) r.points.push_back(p);
            }
        }
        return r;
    }();
    return ref;
}

TEST(Geodesy, ReferenceTableUsesTheDatumTable) {
    // The table must have been made with the ellipsoids the program uses, or the comparisons
    // below measure a difference of ellipsoids rather than of projections.
    const UtmReference& ref = Reference();
    ASSERT_EQ(ref.ellipsoids.size(), 4u);
    ASSERT_EQ(ref.points.size(), 4u * 16u * 11u);
    for (const UtmReference::Ellipsoid& e : ref.ellipsoids) {
        SCOPED_TRACE(e.datum);
        const DatumParameters d = GetDatumParameters(e.datum);
        EXPECT_EQ(d.a, e.a);
        EXPECT_EQ(d.b, e.b);
        EXPECT_EQ(d.k0, e.k0);
    }
}

TEST(Geodesy, LatLongToUtmAgainstProj) {
    // The series ends at p^4 in the northing and p^3 in the easting: the dropped terms stay below
    // 0.11 m up to 3 degrees from the central meridian (the largest is the easting's p^5 term on
    // the equator, 0.107 m). A p^4 northing term with cos^4 in place of cos^3 showed here as 0.59 m
    // at 3 degrees (latitude 45).
    const UtmReference& ref = Reference();
    ASSERT_FALSE(ref.points.empty());
    for (const UtmReference::Point& p : ref.points) {
        SCOPED_TRACE(testing::Message() << p.datum << " zone " << p.zone << " lon " << p.lon << " lat " << p.lat);
        const Pointf u = LatLongToUtm(Pointf(p.lon, p.lat), p.zone, p.datum);
        EXPECT_NEAR(u.x, p.easting, 0.11);
        EXPECT_NEAR(u.y, p.northing, 0.11);
    }
}

TEST(Geodesy, UtmToLatLongAgainstProj) {
    // The footpoint series carries terms to D^6: within a millimetre on the ground of the exact
    // inverse up to 3 degrees from the central meridian (a degree of arc taken as 111320 m).
    const UtmReference& ref = Reference();
    ASSERT_FALSE(ref.points.empty());
    for (const UtmReference::Point& p : ref.points) {
        SCOPED_TRACE(testing::Message() << p.datum << " zone " << p.zone << " lon " << p.lon << " lat " << p.lat);
        const bool south = p.lat < 0;
        const double fromEquator = south ? 10000000 - p.northing : p.northing;
        const Pointf g = UtmToLatLong(p.easting, fromEquator, p.zone, south, p.datum);
        EXPECT_NEAR((g.x - p.lon) * 111320 * std::cos(p.lat * std::numbers::pi / 180), 0, 0.001);
        EXPECT_NEAR((g.y - p.lat) * 111320, 0, 0.001);
    }
}

TEST(Geodesy, ForwardThenInverse) {
    // The forward conversion followed by the inverse one returns the input to within 1e-6 degrees
    // up to 3 degrees from the central meridian, in both hemispheres, on every ellipsoid (at most
    // 9.6e-7 degrees of longitude, on the equator at 3 degrees: the easting's dropped p^5 term).
    const UtmReference& ref = Reference();
    ASSERT_FALSE(ref.points.empty());
    for (const UtmReference::Point& p : ref.points) {
        SCOPED_TRACE(testing::Message() << p.datum << " zone " << p.zone << " lon " << p.lon << " lat " << p.lat);
        const Pointf u = LatLongToUtm(Pointf(p.lon, p.lat), p.zone, p.datum);
        const bool south = p.lat < 0;
        const Pointf back = UtmToLatLong(u.x, south ? 10000000 - u.y : u.y, p.zone, south, p.datum);
        EXPECT_NEAR(back.x, p.lon, 1e-6);
        EXPECT_NEAR(back.y, p.lat, 1e-6);
    }
}

TEST(Geodesy, CurvatureDrop) {
    struct Case {
        const char* what;
        double px, py;
        float expected, tolerance;
    } cases[] = {
        {"at the centre", 500, 1000, 0.0f, 0.0f},
        {"1 km: the single-precision cosine is 1", 1500, 1000, 0.0f, 0.0f},
        {"1556 m", 500 + 1556, 1000, 0.0f, 0.0f},
        {"1558 m: one step", 500 + 1558, 1000, -0.380f, 0.001f},
        {"10 km (double precision would say -7.84)", 500, 1000 + 10000, -7.98f, 0.005f},
        {"10 km on the diagonal", 500 + 6000, 1000 - 8000, -7.98f, 0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Corners in either order give the same centre (500, 1000).
        EXPECT_NEAR(CurvatureDrop(0, 2000, 1000, 0, c.px, c.py), c.expected, c.tolerance);
        EXPECT_NEAR(CurvatureDrop(1000, 0, 0, 2000, c.px, c.py), c.expected, c.tolerance);
    }
}

}  // namespace
