#pragma once
// Filled wind-rose shapes: a circular sector (a pie slice with its apex at the centre) and the piece of
// one that lies between two radii, each turned into a polygon with a fixed number of vertices.
//
// Angles run clockwise from north with y downward: the point at angle a and distance R from centre c
// is (c.x + R sin a, c.y - R cos a). Sector i of n is centred on 360 * i / n degrees plus the rotation
// and spans 360 / n degrees. The centre is r.CenterPoint(); radii are fractions of r.Width() / 2
// (the rectangle's height plays no part). Arc vertices are cut to pixels as x = trunc(R sin a + c.x)
// and y = c.y - trunc(R cos a): the centre is added before truncating in x, after it in y.

#include "framework/core/color.h"
#include "framework/core/draw.h"
#include "framework/core/geom.h"

namespace bp {

/// Draws sector i of n as a ten-vertex polygon: nine arc points clockwise, then the centre.
/// scale: radius as a fraction of r.Width() / 2 (negative mirrors through the centre);
/// rotationDeg: degrees, clockwise. Draws nothing when n < 1.
void DrawSector(Draw& w, Rect r, double scale, int i, int n, Color outline, Color fill, int width, double rotationDeg);

/// Draws the ring segment of sector i of n between the radii inner and outer (fractions of
/// r.Width() / 2) as an eighteen-vertex polygon: the outer arc clockwise, then the inner arc back.
/// span: angular width as a fraction of the sector's width, centred on its centre angle; nothing is
/// drawn unless span > 0 and n >= 1.
void DrawRingSector(Draw& w, Rect r, double inner, double outer, double span, int i, int n, Color outline, Color fill,
                    int width, double rotationDeg);

}  // namespace bp
