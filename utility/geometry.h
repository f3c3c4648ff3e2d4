#pragma once
// Plane geometry on Point/Pointf and Rect/Rectf: point-in-box, point-in-polygon and point-in-rings
// tests, box tests, bounding boxes, segment crossing and intersection, distances.
//
// Boxes are read with y up (top holds the largest y, bottom the smallest, left <= right) unless a
// function says otherwise; the functions that build or grow boxes produce boxes of that form. Every
// containment and overlap test is inclusive: a point on the border is inside, touching boxes overlap.
// The integer variants compute in wider arithmetic, so they never overflow: within the 32-bit range
// of their sums and products they give the exact results, beyond it the exact results too.

#include <vector>

#include "framework/core/geom.h"

namespace bp {

/// +1 when o, a, b turn counter-clockwise (y up), else -1: collinear points give -1, never 0.
int Orientation(const Point& o, const Point& a, const Point& b);
int Orientation(const Pointf& o, const Pointf& a, const Pointf& b);

/// True when segment a-b crosses segment c-d by the signs of Orientation (collinear counts as -1).
bool SegmentsCross(const Point& a, const Point& b, const Point& c, const Point& d);
bool SegmentsCross(const Pointf& a, const Pointf& b, const Pointf& c, const Pointf& d);

/// left <= p.x <= right and p.y between top and bottom, in whichever order they stand.
bool BoxContains(const Rect& r, const Point& p);
bool BoxContains(Rectf r, Pointf p);

/// Pre-test of PointInPolygon: a box whose top, right and bottom are all 0 is first replaced by the
/// vertices' bounding box (y up); then BoxContains(*box, p).
bool PolygonBoxTest(const Point* v, int n, Point p, Rect* box);
bool PolygonBoxTest(const Pointf* v, int n, Pointf p, Rectf* box);

/// True when p lies inside the polygon v[0..n-1] (closing edge v[n-1]-v[0]) by a ray cast to
/// +x. box must hold every vertex, or be all-zero (top, right, bottom) to have it computed. Points on
/// an edge count as inside or outside by the edge's direction; n < 2 contains nothing.
bool PointInPolygon(const Point* v, int n, Point p, Rect box);
bool PointInPolygon(const Pointf* v, int n, Pointf p, Rectf box);

/// True when p lies inside an odd number of the rings (so inner rings act as holes); each ring gets
/// the caller's box unchanged.
bool PointInRings(const std::vector<std::vector<Point>>& rings, Point p, Rect box);
bool PointInRings(const std::vector<std::vector<Pointf>>& rings, Pointf p, Rectf box);

/// Where segment a-b meets the line through c and d; (0, 0) when they are parallel or the meeting
/// point lies off a-b. The integer variant rounds x (adds 0.5, then truncates) and truncates y.
Point SegmentIntersection(const Point& a, const Point& b, const Point& c, const Point& d);
Pointf SegmentIntersection(const Pointf& a, const Pointf& b, const Pointf& c, const Pointf& d);

/// r.left <= p.x <= r.right and r.bottom <= p.y <= r.top.
bool InBox(const Point& p, const Rect& r);
/// Like InBox on a Rectf grown by tol on every side.
bool BoxContainsTol(const Rectf& r, const Pointf& p, double tol);
/// True when p lies in the bounding box of segment a-b grown by tol on every side.
bool NearSegmentBox(Pointf a, Pointf b, const Pointf& p, double tol);

/// r becomes the union of r and o (left, bottom the minima; right, top the maxima).
void UnionBox(Rectf& r, Rectf o);
/// Bounding box (y up) of two or three points, whatever their order.
Rectf BoxOf(Pointf a, Pointf b);
Rectf BoxOf(Pointf a, Pointf b, Pointf c);
/// r grown to take in p.
Rectf ExtendBox(Rectf r, Pointf p);
/// True when box in lies within box out (equal boxes included).
bool InsideBox(const Rectf& in, const Rectf& out);
/// True when the y-up boxes share at least one point (an edge or corner is enough).
bool BoxesOverlap(const Rectf& a, const Rectf& b);
/// True when the rectangles share at least one point; y down (top <= bottom), borders inclusive.
bool RectsOverlap(const Rect& a, const Rect& b);

/// Distance from p to the segment a-b (to a when a == b).
double PointSegmentDistance(Pointf p, Pointf a, Pointf b);
/// a.x * b.x + a.y * b.y.
double Dot(Pointf a, Pointf b);
/// Plane distance sqrt((a.x - b.x)^2 + (a.y - b.y)^2) in the units of the coordinates (degrees
/// stay degrees: no projection, no wrap at 180); symmetric.
double Distance(Pointf a, Pointf b);

}  // namespace bp
