#pragma once
// Shared helpers of the bar-chart tests: a font-independent text size and the bars read back from
// the recorded drawing.
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/draw.h"

namespace bp::test {

/// 10 pixels per character, three more than the font height: the chart font of a 1200-wide bar
/// chart (18) gives texts 21 high, so th = 21 and P = (84, 84, 1158, 795), Wp = 1074, Hp = 711.
inline Size BarTextSize(const std::string& text, const Font& font) {
    return Size(10 * int(text.size()), font.GetHeight() + 3);
}

/// A drawn bar as DrawBar was given it: its left column, width in columns, top yt and foot (the
/// rectangle's bottom). Each of its columns covers rows top + 1 .. foot.
struct BarRun {
    int left, width, top, foot;
    bool operator==(const BarRun&) const = default;
    friend void PrintTo(const BarRun& b, std::ostream* os) {
        *os << "{left " << b.left << ", width " << b.width << ", top " << b.top << ", foot " << b.foot << "}";
    }
};

/// The one-pixel-wide columns that DrawBar fills, bars and shadows alike, in drawing order.
inline std::vector<DrawOp> BarColumns(const RecordingDraw& d) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : d.Of(DrawOp::RECT))
        if (op.rect.Width() == 1) out.push_back(op);
    return out;
}

/// The bars of a recording: runs of adjacent columns, shadows (light grey) left out.
inline std::vector<BarRun> BarRuns(const RecordingDraw& d) {
    std::vector<BarRun> out;
    for (const DrawOp& op : BarColumns(d)) {
        if (op.color == LtGray) continue;
        BarRun column{op.rect.left, 1, op.rect.top - 1, op.rect.bottom - 1};
        if (!out.empty() && out.back().left + out.back().width == column.left && out.back().top == column.top &&
            out.back().foot == column.foot)
            out.back().width++;
        else
            out.push_back(column);
    }
    return out;
}

/// The first text drawn with exactly this content, or nullptr.
inline const DrawOp* FindText(const RecordingDraw& d, const std::string& s) {
    for (const DrawOp& op : d.ops)
        if (op.kind == DrawOp::TEXT && op.text == s) return &op;
    return nullptr;
}

}  // namespace bp::test
