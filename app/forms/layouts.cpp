/*
 * Defines the two forms as tables of items, one item per control. Each item gives its layout id,
 * its control class, its label text (a switch's cases are separated by newlines), a lower and an
 * upper bound, two flags, and its horizontal and vertical placement. Each FormDef pairs a form's
 * name and size with its table. The items of each table come in the same order as the controls
 * that WithGrapherLayout and WithCoordsLayout return from LayoutCtrls, so an item added, removed
 * or moved here needs the same change in that list.
 */
#include "app/forms/layouts.h"

namespace bp {

namespace {

// N (not a number) fills the bound columns of every item without a range. Only the numeric edits
// carry bounds: latitude −90 to 90, longitude −180 to 180, and image width 1000 to 10000 pixels,
// which holds the constructor's 1200. The format switch's cases run JPG, PDF, PNG, GIF, the order
// in which ChartFormatFromIndex maps cases 0 to 3, so PNG is case 2, the constructor's choice. On
// the "All\nOne Point" switch, case 1 is One Point, which the constructor selects. The main
// window's cancel item is labelled Close, and Grapher wires it to Close().
constexpr double N = NAN;

// clang-format off
const FormItem kGrapherItems[] = {
    {"m_fLat",       "EditDouble",        nullptr,                 -90,  90, true,  false, LeftPosZ(72, 88),   TopPosZ(168, 19)},
    {"butLatMinus",  "Button",            "-",                     N, N, false, false, LeftPosZ(164, 12),  TopPosZ(168, 15)},
    {"butLatPlus",   "Button",            "+",                     N, N, false, false, LeftPosZ(176, 12),  TopPosZ(168, 15)},
    {"butLongPlus",  "Button",            "+",                     N, N, false, false, LeftPosZ(176, 12),  TopPosZ(192, 15)},
    {"butLongMinus", "Button",            "-",                     N, N, false, false, LeftPosZ(164, 12),  TopPosZ(192, 15)},
    {"dv___5",       "LabelBox",          "Data Points",           N, N, false, false, LeftPosZ(12, 184),  VSizePosZ(124, 192)},
    {"coords",       "Button",            "Type In Coordinates",   N, N, false, false, LeftPosZ(20, 168),  VSizePosZ(216, 253)},
    {"dv___7",       "Label",             "Total Points",          N, N, false, false, LeftPosZ(20, 64),   BottomPosZ(201, 19)},
    {"m_nTotal",     "EditInt",           nullptr,                 N, N, true,  true,  LeftPosZ(92, 96),   BottomPosZ(201, 19)},
    {"dv___9",       "Label",             "Point Index",           N, N, false, false, LeftPosZ(20, 64),   BottomPosZ(225, 19)},
    {"m_nPoint",     "EditInt",           nullptr,                 N, N, true,  true,  LeftPosZ(92, 96),   BottomPosZ(225, 19)},
    {"dv___11",      "Label",             "Latitude",              N, N, false, false, LeftPosZ(20, 48),   TopPosZ(168, 19)},
    {"dv___12",      "Label",             "Longitude",             N, N, false, false, LeftPosZ(20, 52),   TopPosZ(192, 19)},
    {"m_fLong",      "EditDouble",        nullptr,                 -180, 180, true, false, LeftPosZ(72, 88),  TopPosZ(192, 19)},
    {"switchOne",    "Switch",            "All\nOne Point",        N, N, false, false, LeftPosZ(20, 120),  TopPosZ(144, 16)},
    {"dv___15",      "LabelBox",          "Load DBF File",         N, N, false, false, HSizePosZ(12, 12),  TopPosZ(12, 56)},
    {"m_sPath",      "EditString",        nullptr,                 N, N, true,  false, HSizePosZ(24, 108), TopPosZ(32, 19)},
    {"browse",       "Button",            "Browse...",             N, N, false, false, RightPosZ(24, 76),  TopPosZ(32, 19)},
    {"gen",          "Button",            "Generate Plots",        N, N, false, false, RightPosZ(8, 80),   BottomPosZ(17, 19)},
    {"cancel",       "Button",            "Close",                 N, N, false, false, HSizePosZ(204, 176), BottomPosZ(17, 19)},
    {"m_grid",       "ArrayCtrl",         nullptr,                 N, N, false, false, HSizePosZ(204, 12), VSizePosZ(84, 52)},
    {"dv___21",      "LabelBox",          "Output Format",         N, N, false, false, LeftPosZ(12, 184),  BottomPosZ(52, 128)},
    {"m_nWidth",     "EditIntSpin",       nullptr,                 1000, 10000, false, false, LeftPosZ(124, 64), BottomPosZ(65, 19)},
    {"dv___23",      "Label",             "Image Width (pixels)",  N, N, false, false, LeftPosZ(24, 100),  BottomPosZ(65, 19)},
    {"switchFormat", "Switch",            "JPG\nPDF\nPNG\nGIF",    N, N, false, false, LeftPosZ(24, 56),   BottomPosZ(92, 68)},
    {"dv___25",      "Label",             "Hub Height",            N, N, false, false, LeftPosZ(16, 64),   TopPosZ(88, 19)},
    {"m_fHub",       "EditDoubleNotNull", nullptr,                 N, N, true,  true,  LeftPosZ(88, 64),   TopPosZ(88, 19)},
    {"dv___27",      "Label",             "m",                     N, N, false, false, LeftPosZ(156, 30),  TopPosZ(88, 19)},
    {"show",         "Button",            "Show Plot",             N, N, false, false, RightPosZ(92, 80),  BottomPosZ(17, 19)},
    {"buttonDir",    "Button",            "Select Output Directory", N, N, false, false, LeftPosZ(72, 128), BottomPosZ(17, 19)},
    {"buttonCol",    "ColorPusher",       nullptr,                 N, N, false, false, LeftPosZ(96, 88),   BottomPosZ(145, 15)},
    {"optShadow",    "Option",            "Drop Shadows",          N, N, false, false, LeftPosZ(96, 88),   BottomPosZ(124, 16)},
};

// The dialog's items. Their ok and cancel ids match the members that CoordsWin hands to
// CtrlLayoutOKCancel. Its latitude and longitude edits keep the main window's −90 to 90 and −180
// to 180 bounds, but use the class EditDoubleNotNull.
const FormItem kCoordsItems[] = {
    {"ok",      "Button",            "OK",        N, N, false, false, RightPosZ(12, 56), BottomPosZ(12, 16)},
    {"cancel",  "Button",            "Cancel",    N, N, false, false, RightPosZ(72, 56), BottomPosZ(12, 16)},
    {"dv___2",  "Label",             "Latitude",  N, N, false, false, LeftPosZ(12, 44),  TopPosZ(12, 19)},
    {"m_fLat",  "EditDoubleNotNull", nullptr,     -90, 90, false, false, LeftPosZ(68, 64), TopPosZ(12, 19)},
    {"dv___4",  "Label",             "Longitude", N, N, false, false, LeftPosZ(12, 52),  TopPosZ(40, 19)},
    {"m_fLong", "EditDoubleNotNull", nullptr,     -180, 180, false, false, LeftPosZ(68, 64), TopPosZ(40, 19)},
};
// clang-format on

}  // namespace

// The main form is 436 × 488 with its 32 items; WithGrapherLayout::GetLayoutSize returns this
// size.
const FormDef GrapherLayout{"GrapherLayout", Size(436, 488), kGrapherItems};
// The dialog form is 144 × 96 with its six items; WithCoordsLayout::GetLayoutSize returns this
// size.
const FormDef CoordsLayout{"CoordsLayout", Size(144, 96), kCoordsItems};

}  // namespace bp
