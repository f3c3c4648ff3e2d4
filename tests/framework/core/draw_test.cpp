// The drawing interface: the convenience calls reach a target's operations with every argument.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/draw.h"
#include "framework/core/format.h"

using namespace bp;

namespace {

// A null colour prints as "null" so that an absent fill shows in the log; Red, for example, logs
// as "128/0/0" in the cases below.
std::string Text(Color c) { return c.IsNull() ? "null" : Format("%d/%d/%d", c.GetR(), c.GetG(), c.GetB()); }

// Each point gets a leading space, so "polyline" followed by Text(tri.data(), 2) reads "polyline
// 1,2 9,2" without a separator at the join.
std::string Text(const Point* pts, int count) {
    std::string s;
    for (int i = 0; i < count; i++) s += Format(" %d,%d", pts[i].x, pts[i].y);
    return s;
}

// Prints left, top, right and bottom as given rather than a width and height, so the image cases
// show the source rectangle exactly as DrawImage passed it on.
std::string Text(const Rect& r) { return Format("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom); }

// A target written the way a new one would be: the operations only, no using-declarations, so every
// convenience call below must still be reachable on it. Each operation logs its arguments in one line.
class LogDraw : public Draw {
public:
    // One entry per operation call. The test compares the whole vector, so a convenience call that
    // reaches two operations, or none, fails as surely as one with a wrong argument.
    std::vector<std::string> log;

protected:
    // Takes a corner and a size: the Rect(1, 2, 31, 42) case must arrive as "1 2 30 40", which
    // shows that right and bottom are excluded when a Rect becomes a size.
    void DrawRectOp(int x, int y, int cx, int cy, Color c) override {
        log.push_back(Format("rect %d %d %d %d ", x, y, cx, cy) + Text(c));
    }
    void DrawLineOp(int x1, int y1, int x2, int y2, int width, Color c) override {
        log.push_back(Format("line %d %d %d %d w%d ", x1, y1, x2, y2, width) + Text(c));
    }
    void DrawPolylineOp(const Point* pts, int count, int width, Color c) override {
        log.push_back("polyline" + Text(pts, count) + Format(" w%d ", width) + Text(c));
    }
    // The fill and the outline are logged separately, so the Null fill of "polygon by vector"
    // shows as "null" while its outline stays black.
    void DrawPolygonOp(const Point* pts, int count, Color fill, int width, Color outline) override {
        log.push_back("polygon" + Text(pts, count) + " " + Text(fill) + Format(" w%d ", width) + Text(outline));
    }
    void DrawEllipseOp(const Rect& r, Color fill, int pen, Color pencolor) override {
        log.push_back("ellipse " + Text(r) + " " + Text(fill) + Format(" w%d ", pen) + Text(pencolor));
    }
    void DrawTextOp(int x, int y, int angle, const std::string& text, const Font& font, Color ink) override {
        log.push_back(Format("text %d %d a%d '%s' %s/%d ", x, y, angle, text.c_str(), font.GetFaceName().c_str(),
                             font.GetHeight()) +
                      Text(ink));
    }
    void DrawImageOp(int x, int y, int cx, int cy, const Image& img, const Rect& src) override {
        log.push_back(Format("image %d %d %d %d of %dx%d from ", x, y, cx, cy, img.GetWidth(), img.GetHeight()) +
                      Text(src));
    }
    // Measures text as one unit per character and as tall as the font's height, so
    // GetTextSize("Wind", an 18-high font) is expected to be 4 x 18.
    Size GetTextSizeOp(const std::string& text, const Font& font) const override {
        return Size(int(text.size()), font.GetHeight());
    }
};

// A 6 x 4 image. The cases that give no size or no source rectangle expect "6 4" and "0,0,6,4"
// taken from it.
Image SmallImage() { return Image(ImageBuffer(6, 4)); }

TEST(DrawTest, EveryCallReachesItsOperationWithAllArguments) {
    // Three points. The array overloads are passed a count (2 for the polyline), while the vector
    // overload of DrawPolyline sends all three and takes its last number, 2, as the width.
    const std::vector<Point> tri = {{1, 2}, {9, 2}, {5, 8}};
    const Font arial("Arial", 18);
    struct Case {
        const char* call;
        std::function<void(LogDraw&)> draw;
        const char* logged;
    } cases[] = {
        {"rect by corner and size", [](LogDraw& d) { d.DrawRect(1, 2, 30, 40, Red); }, "rect 1 2 30 40 128/0/0"},
        {"rect by Rect (right, bottom excluded)", [](LogDraw& d) { d.DrawRect(Rect(1, 2, 31, 42), Red); },
         "rect 1 2 30 40 128/0/0"},
        {"line by coordinates", [](LogDraw& d) { d.DrawLine(1, 2, 3, 4, 2, Blue); }, "line 1 2 3 4 w2 0/0/128"},
        {"line by points", [](LogDraw& d) { d.DrawLine(Point(1, 2), Point(3, 4), 0, Blue); },
         "line 1 2 3 4 w0 0/0/128"},
        {"polyline by array", [&](LogDraw& d) { d.DrawPolyline(tri.data(), 2, 1, Black); },
         "polyline 1,2 9,2 w1 0/0/0"},
        {"polyline by vector", [&](LogDraw& d) { d.DrawPolyline(tri, 2, Red); }, "polyline 1,2 9,2 5,8 w2 128/0/0"},
        {"polygon by array", [&](LogDraw& d) { d.DrawPolygon(tri.data(), 3, White, 1, Black); },
         "polygon 1,2 9,2 5,8 255/255/255 w1 0/0/0"},
        {"polygon by vector", [&](LogDraw& d) { d.DrawPolygon(tri, Null, -1, Black); },
         "polygon 1,2 9,2 5,8 null w-1 0/0/0"},
        {"ellipse", [](LogDraw& d) { d.DrawEllipse(Rect(10, 10, 30, 20), LtGray, 1, Gray); },
         "ellipse 10,10,30,20 192/192/192 w1 128/128/128"},
        {"text at an angle", [&](LogDraw& d) { d.DrawText(5, 6, 900, "Wind", arial, Black); },
         "text 5 6 a900 'Wind' Arial/18 0/0/0"},
        {"text without angle is level", [&](LogDraw& d) { d.DrawText(5, 6, "Wind", arial, Black); },
         "text 5 6 a0 'Wind' Arial/18 0/0/0"},
        {"image scaled from a source rectangle",
         [](LogDraw& d) { d.DrawImage(1, 2, 12, 8, SmallImage(), Rect(1, 1, 3, 3)); },
         "image 1 2 12 8 of 6x4 from 1,1,3,3"},
        {"image at a point: its own size, all of it", [](LogDraw& d) { d.DrawImage(7, 8, SmallImage()); },
         "image 7 8 6 4 of 6x4 from 0,0,6,4"},
        {"image into a Rect from a source rectangle",
         [](LogDraw& d) { d.DrawImage(Rect(2, 3, 14, 11), SmallImage(), Rect(0, 2, 6, 4)); },
         "image 2 3 12 8 of 6x4 from 0,2,6,4"},
        {"image into a Rect, all of it", [](LogDraw& d) { d.DrawImage(Rect(2, 3, 14, 11), SmallImage()); },
         "image 2 3 12 8 of 6x4 from 0,0,6,4"},
    };
    // Each case draws on a fresh LogDraw, so the log holds only that call's entries, and
    // SCOPED_TRACE names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        LogDraw d;
        c.draw(d);
        EXPECT_EQ(d.log, std::vector<std::string>{c.logged});
    }
    // GetTextSize can only get its answer through GetTextSizeOp, the one operation of LogDraw that
    // returns a value rather than logging.
    LogDraw d;
    EXPECT_EQ(d.GetTextSize("Wind", arial), Size(4, 18));
}

}  // namespace
