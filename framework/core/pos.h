#pragma once
// Form placement: each control has one horizontal and one vertical position term, measured from the
// edges of its window's client area and applied again on every resize.

#include "framework/core/geom.h"

namespace bp {

struct HPos {
    enum Kind { LEFT, RIGHT, SIZE } kind = LEFT;
    int a = 0, b = 0;  // LEFT: left edge, width; RIGHT: right margin, width; SIZE: left margin, right margin
    constexpr bool operator==(const HPos&) const = default;
};
struct VPos {
    enum Kind { TOP, BOTTOM, SIZE } kind = TOP;
    int a = 0, b = 0;  // TOP: top edge, height; BOTTOM: bottom margin, height; SIZE: top margin, bottom margin
    constexpr bool operator==(const VPos&) const = default;
};

/// Left edge l from the left side, width w.
constexpr HPos LeftPosZ(int l, int w) { return {HPos::LEFT, l, w}; }
/// Right edge r from the right side, width w.
constexpr HPos RightPosZ(int r, int w) { return {HPos::RIGHT, r, w}; }
/// Left edge l from the left, right edge r from the right: the width follows the window.
constexpr HPos HSizePosZ(int l, int r) { return {HPos::SIZE, l, r}; }
/// Top edge t from the top, height h.
constexpr VPos TopPosZ(int t, int h) { return {VPos::TOP, t, h}; }
/// Bottom edge b from the bottom, height h.
constexpr VPos BottomPosZ(int b, int h) { return {VPos::BOTTOM, b, h}; }
/// Top edge t from the top, bottom edge b from the bottom: the height follows the window.
constexpr VPos VSizePosZ(int t, int b) { return {VPos::SIZE, t, b}; }

/// The rectangle of a control placed by h and v in a client area of the given size (zoom 1).
constexpr Rect PlaceRect(HPos h, VPos v, Size client) {
    int x = 0, cx = 0, y = 0, cy = 0;
    switch (h.kind) {
    case HPos::LEFT:
        x = h.a;
        cx = h.b;
        break;
    case HPos::RIGHT:
        x = client.cx - h.a - h.b;
        cx = h.b;
        break;
    case HPos::SIZE:
        x = h.a;
        cx = client.cx - h.a - h.b;
        break;
    }
    switch (v.kind) {
    case VPos::TOP:
        y = v.a;
        cy = v.b;
        break;
    case VPos::BOTTOM:
        y = client.cy - v.a - v.b;
        cy = v.b;
        break;
    case VPos::SIZE:
        y = v.a;
        cy = client.cy - v.a - v.b;
        break;
    }
    return RectC(x, y, cx, cy);
}

}  // namespace bp
