#pragma once
// Shared helpers of the bar-chart tests: a font-independent text size and the bars read back from
// the recorded lines.
#include <string>
#include <vector>

#include "framework/draw.h"

namespace bp::test {

/// 10 pixels per character, three more than the font height: the chart font of a 1200-wide bar
/// chart (18) gives texts 21 high, so th = 21 and P = (84, 84, 1158, 795), Wp = 1074, Hp = 711.
inline Size BarTextSize(const std::string& text, const Font& font) {
    return Size(10 * int(text.size()), font.GetHeight() + 3);
}

/// A drawn bar: its left column, width in columns and top.
struct BarRun {
    int left, width, top;
    bool operator==(const BarRun&) const = default;
};

/// The bars of a recording: runs of adjacent width-1 lines, shadows (light grey) left out.
inline std::vector<BarRun> BarRuns(const RecordingDraw& d) {
    std::vector<BarRun> out;
    for (const DrawOp& op : d.Of(DrawOp::LINE)) {
        if (op.width != 1 || op.color == LtGray) continue;
        int x = op.points[0].x;
        if (!out.empty() && out.back().left + out.back().width == x)
            out.back().width++;
        else
            out.push_back({x, 1, op.points[1].y});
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
