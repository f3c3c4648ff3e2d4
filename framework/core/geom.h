#pragma once
// Plane value types: points, sizes and rectangles in pixels (int) or in any unit (double).
// Rectangles hold left, top, right, bottom; right and bottom are exclusive, so Width() = right - left.

#include <cmath>

namespace bp {

template <class T>
struct PointT {
    T x = 0, y = 0;
    constexpr PointT() = default;
    constexpr PointT(T x_, T y_) : x(x_), y(y_) {}
    constexpr bool operator==(const PointT&) const = default;
    constexpr PointT operator+(PointT o) const { return {x + o.x, y + o.y}; }
    constexpr PointT operator-(PointT o) const { return {x - o.x, y - o.y}; }
    constexpr PointT& operator+=(PointT o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr PointT& operator-=(PointT o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

template <class T>
struct SizeT {
    T cx = 0, cy = 0;
    constexpr SizeT() = default;
    constexpr SizeT(T cx_, T cy_) : cx(cx_), cy(cy_) {}
    constexpr bool operator==(const SizeT&) const = default;
    constexpr SizeT operator+(SizeT o) const { return {cx + o.cx, cy + o.cy}; }
};

namespace detail {
// Halves a sum, rounding toward minus infinity for integers.
constexpr int FloorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
constexpr double FloorHalf(double v) { return v / 2; }
}  // namespace detail

template <class T>
struct RectT {
    T left = 0, top = 0, right = 0, bottom = 0;
    constexpr RectT() = default;
    constexpr RectT(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}
    constexpr RectT(PointT<T> p, SizeT<T> s) : left(p.x), top(p.y), right(p.x + s.cx), bottom(p.y + s.cy) {}
    constexpr bool operator==(const RectT&) const = default;

    constexpr T Width() const { return right - left; }
    constexpr T Height() const { return bottom - top; }
    constexpr SizeT<T> GetSize() const { return {Width(), Height()}; }
    constexpr PointT<T> TopLeft() const { return {left, top}; }
    constexpr PointT<T> BottomRight() const { return {right, bottom}; }
    /// Centre: each sum of opposite edges halved, integers rounded toward minus infinity.
    constexpr PointT<T> CenterPoint() const {
        return {detail::FloorHalf(left + right), detail::FloorHalf(top + bottom)};
    }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    /// True when p lies inside; right and bottom edges are outside.
    constexpr bool Contains(PointT<T> p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr RectT Offseted(T dx, T dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr RectT Intersected(const RectT& o) const {
        return {left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                bottom < o.bottom ? bottom : o.bottom};
    }
};

using Point = PointT<int>;
using Pointf = PointT<double>;
using Size = SizeT<int>;
using Sizef = SizeT<double>;
using Rect = RectT<int>;
using Rectf = RectT<double>;

/// Rectangle from its top-left corner and size.
constexpr Rect RectC(int x, int y, int cx, int cy) { return {x, y, x + cx, y + cy}; }

}  // namespace bp
