#pragma once
// Forms as data: each item's id, control class, label, settings and position terms, and the
// functions that set a form up on a window and size the window from it.

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "framework/core/pos.h"
#include "framework/widgets/topwindow.h"

namespace bp {

struct FormItem {
    const char* id;         // layout id ("m_fLat", "dv___5")
    const char* className;  // control class ("EditDouble", "Button", ...)
    const char* label;      // nullptr: none
    double min = NAN;       // range of a number field; NAN: none
    double max = NAN;
    bool readOnly = false;
    bool noFocus = false;
    HPos h;
    VPos v;
};

struct FormDef {
    const char* id;  // "GrapherLayout"
    Size size;       // design size
    std::span<const FormItem> items;
};

/// Sets a form up on a window: for each item in order, its range, read-only and focus settings, its
/// label (through the translation lookup), its positions and id; then adds it to the window. The item
/// order is the order of the window's children and of the Tab key.
void InitLayout(TopWindow& parent, const FormDef& form, std::span<Ctrl* const> ctrls);

/// Sets the form up and sizes the window to it: minimum size = form size.
void CtrlLayout(TopWindow& win, const FormDef& form, std::span<Ctrl* const> ctrls);
void CtrlLayout(TopWindow& win, const FormDef& form, std::span<Ctrl* const> ctrls, const std::string& title);
/// As CtrlLayout with a title; `ok` ends the dialog with IDOK, `cancel` with IDCANCEL.
void CtrlLayoutOKCancel(TopWindow& win, const FormDef& form, std::span<Ctrl* const> ctrls, const std::string& title,
                        Button& ok, Button& cancel);

}  // namespace bp
