/*
 * Plane geometry helpers for integer and floating-point points and boxes: orientation signs,
 * segment crossing and intersection, box containment and overlap, bounding boxes, point-in-polygon
 * tests and distances. Integer inputs are widened to 64-bit coordinates, and their products are
 * formed in 128 bits, so orientation and intersection arithmetic on them is exact; the floating
 * variants compute directly in double. PointInPolygon first runs PolygonBoxTest, which fills an
 * all-zero box from the vertices. It then casts a horizontal ray from p to a point kRayLength past
 * the box's right edge and decides by the parity of edge crossings. PointInRings applies that test
 * to each ring and takes parity again.
 */
#include "utility/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bp {

namespace {

// Integer coordinates widened so that the ray's far end (box.right + 1000000) and every product of
// two differences are exact.
struct P64 {
    int64_t x, y;
};
using Wide = __int128;

// Widening each int coordinate to int64_t means differences of two coordinates cannot wrap.
P64 Widen(const Point& p) { return {p.x, p.y}; }

// Sign of the cross product (a − o) × (b − o), with each 64-bit difference multiplied in 128 bits
// so the comparison is exact. Equal products (collinear points) fall into −1, so the result is
// never 0. Example: o = (0,0), a = (1,0), b = (0,1) gives lhs 1 and rhs 0, so the result is +1.
int Orient(P64 o, P64 a, P64 b) {
    Wide lhs = Wide(a.x - o.x) * Wide(b.y - o.y);
    Wide rhs = Wide(a.y - o.y) * Wide(b.x - o.x);
    return lhs > rhs ? 1 : -1;
}

// c and d must lie on opposite sides of line a-b, and a and b on opposite sides of line c-d.
// Because collinear counts as −1, like clockwise, an endpoint lying exactly on the other line is
// put on the clockwise side, so touching cases are decided by direction.
bool Cross(P64 a, P64 b, P64 c, P64 d) {
    return Orient(a, b, c) != Orient(a, b, d) && Orient(c, d, a) != Orient(c, d, b);
}

// Start values of the bounding-box search.
constexpr int kBoxStart = 999999999;
// How far beyond the box's right edge the ray of PointInPolygon ends.
constexpr int kRayLength = 1000000;

// The min/max scan is seeded with ±kBoxStart, so with n = 0 the box comes out with left 999999999
// and right −999999999 and contains nothing. The result is built as left minX, top maxY, right
// maxX, bottom minY, which is y up.
template <class P, class R, class T>
void FillBox(const P* v, int n, R* box) {
    T minX = kBoxStart, minY = kBoxStart, maxX = -kBoxStart, maxY = -kBoxStart;
    for (int i = 0; i < n; i++) {
        minX = std::min(minX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxX = std::max(maxX, v[i].x);
        maxY = std::max(maxY, v[i].y);
    }
    *box = R(minX, maxY, maxX, minY);
}

// Left is not examined, so any box whose top, right and bottom are all 0 is recomputed from the
// vertices.
template <class R>
bool BoxNotGiven(const R& box) {
    return box.top == 0 && box.right == 0 && box.bottom == 0;
}

// box is a copy, so filling it in the pre-test never reaches the caller. The last edge wraps from
// v[n−1] back to v[0], and an odd count means inside. Example: for a unit square with p strictly
// inside, the ray crosses only the right edge, so the count is 1.
template <class P, class R, class Crosses>
bool InPolygon(const P* v, int n, P p, R box, Crosses crosses) {
    if (!PolygonBoxTest(v, n, p, &box)) return false;
    int count = 0;
    for (int i = 0; i < n; i++) {
        const P& e0 = v[i];
        const P& e1 = v[i + 1 < n ? i + 1 : 0];
        if (crosses(p, box, e0, e1)) count++;
    }
    return count % 2 == 1;
}

template <class P, class R>
bool InRings(const std::vector<std::vector<P>>& rings, P p, R box) {
    int count = 0;
    for (const auto& ring : rings)
        if (PointInPolygon(ring.data(), int(ring.size()), p, box)) count++;
    return count % 2 == 1;
}

}  // namespace

int Orientation(const Point& o, const Point& a, const Point& b) { return Orient(Widen(o), Widen(a), Widen(b)); }

// There is no widening here, so rounding in the two products can decide near-collinear cases.
int Orientation(const Pointf& o, const Pointf& a, const Pointf& b) {
    return (a.x - o.x) * (b.y - o.y) > (a.y - o.y) * (b.x - o.x) ? 1 : -1;
}

bool SegmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
    return Cross(Widen(a), Widen(b), Widen(c), Widen(d));
}

bool SegmentsCross(const Pointf& a, const Pointf& b, const Pointf& c, const Pointf& d) {
    return Orientation(a, b, c) != Orientation(a, b, d) && Orientation(c, d, a) != Orientation(c, d, b);
}

// Top and bottom are ordered with min/max, so y-up and y-down boxes both work; left and right are
// not reordered.
bool BoxContains(const Rect& r, const Point& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= std::min(r.top, r.bottom) && p.y <= std::max(r.top, r.bottom);
}

bool BoxContains(Rectf r, Pointf p) {
    return p.x >= r.left && p.x <= r.right && p.y >= std::min(r.top, r.bottom) && p.y <= std::max(r.top, r.bottom);
}

bool PolygonBoxTest(const Point* v, int n, Point p, Rect* box) {
    // The box is filled in place through the pointer, so InPolygon reuses the computed box for the
    // ray's far end.
    if (BoxNotGiven(*box)) FillBox<Point, Rect, int>(v, n, box);
    return BoxContains(*box, p);
}

bool PolygonBoxTest(const Pointf* v, int n, Pointf p, Rectf* box) {
    if (BoxNotGiven(*box)) FillBox<Pointf, Rectf, double>(v, n, box);
    return BoxContains(*box, p);
}

bool PointInPolygon(const Point* v, int n, Point p, Rect box) {
    return InPolygon(v, n, p, box, [](Point q, const Rect& b, const Point& e0, const Point& e1) {
        // The edge is widened before adding kRayLength, so the sum cannot overflow int. Since the
        // box holds every vertex, the far end lies right of every edge.
        P64 far{int64_t(b.right) + kRayLength, q.y};
        return Cross(Widen(q), far, Widen(e0), Widen(e1));
    });
}

bool PointInPolygon(const Pointf* v, int n, Pointf p, Rectf box) {
    return InPolygon(v, n, p, box, [](Pointf q, const Rectf& b, const Pointf& e0, const Pointf& e1) {
        return SegmentsCross(q, Pointf(b.right + double(kRayLength), q.y), e0, e1);
    });
}

bool PointInRings(const std::vector<std::vector<Point>>& rings, Point p, Rect box) { return InRings(rings, p, box); }

bool PointInRings(const std::vector<std::vector<Pointf>>& rings, Pointf p, Rectf box) { return InRings(rings, p, box); }

Point SegmentIntersection(const Point& a, const Point& b, const Point& c, const Point& d) {
    P64 A = Widen(a), B = Widen(b), C = Widen(c), D = Widen(d);
    // den is the cross product of the two direction vectors, exact in 128 bits before conversion
    // to double; zero means parallel or degenerate, reported as (0, 0).
    double den = double(Wide(D.y - C.y) * Wide(B.x - A.x) - Wide(D.x - C.x) * Wide(B.y - A.y));
    if (den == 0) return {0, 0};
    // ua is the position on a-b where line c-d meets it: 0 at a, 1 at b. No range is checked on
    // c-d. Example: a = (0,0), b = (10,0), c = (5,−5), d = (5,5) gives den 100, ua 50/100 = 0.5, x
    // = trunc(5.5) = 5, y = 0.
    double ua = double(Wide(D.x - C.x) * Wide(A.y - C.y) - Wide(D.y - C.y) * Wide(A.x - C.x)) / den;
    if (ua > 1 || ua < 0) return {0, 0};
    // The result lies between a and b, so it fits an int; x is rounded, y truncated.
    double x = double(A.x) + ua * double(B.x - A.x) + 0.5;
    double y = double(A.y) + ua * double(B.y - A.y);
    return {int(x), int(y)};
}

Pointf SegmentIntersection(const Pointf& a, const Pointf& b, const Pointf& c, const Pointf& d) {
    // The same formulas as the integer variant, kept in double with no rounding.
    double den = (d.y - c.y) * (b.x - a.x) - (d.x - c.x) * (b.y - a.y);
    if (den == 0) return {0, 0};
    double ua = ((d.x - c.x) * (a.y - c.y) - (d.y - c.y) * (a.x - c.x)) / den;
    if (ua > 1 || ua < 0) return {0, 0};
    return {a.x + ua * (b.x - a.x), a.y + ua * (b.y - a.y)};
}

// Unlike BoxContains, bottom must be the smaller y; with top < bottom no point is inside.
bool InBox(const Point& p, const Rect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top; }

bool BoxContainsTol(const Rectf& r, const Pointf& p, double tol) {
    return p.x >= r.left - tol && p.x <= r.right + tol && p.y >= r.bottom - tol && p.y <= r.top + tol;
}

bool NearSegmentBox(Pointf a, Pointf b, const Pointf& p, double tol) {
    return p.x >= std::min(a.x, b.x) - tol && p.x <= std::max(a.x, b.x) + tol && p.y >= std::min(a.y, b.y) - tol &&
           p.y <= std::max(a.y, b.y) + tol;
}

void UnionBox(Rectf& r, Rectf o) {
    r.left = std::min(r.left, o.left);
    r.right = std::max(r.right, o.right);
    r.top = std::max(r.top, o.top);
    r.bottom = std::min(r.bottom, o.bottom);
}

Rectf BoxOf(Pointf a, Pointf b) {
    return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

Rectf BoxOf(Pointf a, Pointf b, Pointf c) { return ExtendBox(BoxOf(a, b), c); }

Rectf ExtendBox(Rectf r, Pointf p) {
    return {std::min(r.left, p.x), std::max(r.top, p.y), std::max(r.right, p.x), std::min(r.bottom, p.y)};
}

bool InsideBox(const Rectf& in, const Rectf& out) {
    return in.left >= out.left && in.right <= out.right && in.top <= out.top && in.bottom >= out.bottom;
}

bool BoxesOverlap(const Rectf& a, const Rectf& b) {
    return !(b.right < a.left || b.left > a.right || b.bottom > a.top || b.top < a.bottom);
}

// Reads y down: top is the smaller y, so the vertical test is mirrored against BoxesOverlap.
bool RectsOverlap(const Rect& a, const Rect& b) {
    return !(a.left > b.right || a.right < b.left || a.top > b.bottom || a.bottom < b.top);
}

// c1 ≤ 0 means the projection falls before a, and c2 ≤ c1 means it falls past b; otherwise t = c1
// / c2 gives the foot point. With a == b, c1 is 0, so the function returns before dividing.
// Example: p = (1,1), a = (0,0), b = (2,0) gives c1 2, c2 4, t 0.5, foot (1,0), distance 1.
double PointSegmentDistance(Pointf p, Pointf a, Pointf b) {
    Pointf v = b - a;
    Pointf w = p - a;
    double c1 = Dot(w, v);
    if (c1 <= 0) return Distance(p, a);
    double c2 = Dot(v, v);
    if (c2 <= c1) return Distance(p, b);
    double t = c1 / c2;
    return Distance(p, Pointf(a.x + v.x * t, a.y + v.y * t));
}

double Dot(Pointf a, Pointf b) { return a.x * b.x + a.y * b.y; }

double Distance(Pointf a, Pointf b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace bp
