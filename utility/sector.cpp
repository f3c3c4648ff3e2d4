/*
 * Turns wind-rose sectors into polygons and passes each to Draw::DrawPolygon with the fill, width
 * and outline. ArcPoint places every arc vertex, so both shapes share the same angle convention
 * and pixel cutting. DrawSector closes nine arc points at the centre; DrawRingSector joins an
 * outer arc to the inner arc traced backwards.
 */
#include "utility/sector.h"

#include <array>
#include <cmath>
#include <numbers>

#include "utility/truncate.h"

namespace bp {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// One arc vertex at angle a and radius R about c, with the two axes cut differently.
Point ArcPoint(Point c, double R, double a) {
    return Point(detail::TruncInt(R * std::sin(a) + c.x), c.y - detail::TruncInt(R * std::cos(a)));
}
}  // namespace

void DrawSector(Draw& w, Rect r, double scale, int i, int n, Color outline, Color fill, int width, double rotationDeg) {
    if (n < 1) return;
    double rot = rotationDeg * kTwoPi / 360.0;
    Point c = r.CenterPoint();
    double R = r.Width() / 2.0 * scale;
    double s = kTwoPi / n;
    double theta = kTwoPi * i / n + rot;
    double a0 = theta - s / 2.0, a1 = theta + s / 2.0;
    std::array<Point, 10> pts;
    // Nine points at eighths of the sector's width, k = 0 and k = 8 landing exactly on both edges.
    for (int k = 0; k <= 8; k++) pts[size_t(k)] = ArcPoint(c, R, a0 + k * (a1 - a0) / 8.0);
    pts[9] = c;
    w.DrawPolygon(pts.data(), int(pts.size()), fill, width, outline);
}

void DrawRingSector(Draw& w, Rect r, double inner, double outer, double span, int i, int n, Color outline, Color fill,
                    int width, double rotationDeg) {
    if (!(span > 0) || n < 1) return;
    double rot = rotationDeg * kTwoPi / 360.0;
    Point c = r.CenterPoint();
    double Ro = r.Width() / 2.0 * outer;
    double Ri = r.Width() / 2.0 * inner;
    // 2π·span/n, which is span times the sector width: n = 8 and span = 0.5 give π/8, half of a
    // 45° sector.
    double sw = (span + span) * std::numbers::pi / n;
    double theta = kTwoPi * i / n + rot;
    double a0 = theta - sw / 2.0, a1 = theta + sw / 2.0;
    std::array<Point, 18> pts;
    for (int k = 0; k <= 8; k++) {
        pts[size_t(k)] = ArcPoint(c, Ro, a0 + k * (a1 - a0) / 8.0);
        // The inner arc runs from a1 back to a0, so the outline goes out along one arc and returns
        // along the other without crossing itself.
        pts[size_t(9 + k)] = ArcPoint(c, Ri, a1 + k * (a0 - a1) / 8.0);
    }
    w.DrawPolygon(pts.data(), int(pts.size()), fill, width, outline);
}

}  // namespace bp
