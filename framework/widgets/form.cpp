#include "framework/widgets/form.h"

#include <cstdio>
#include <cstdlib>

namespace bp {

void InitLayout(TopWindow& parent, const FormDef& form, std::span<Ctrl* const> ctrls) {
    // Items and controls pair up by position: a count that differs is a mistake in the program's own
    // layout, which would leave controls unplaced or items unused. It stops the program, in every build.
    if (form.items.size() != ctrls.size()) {
        std::fprintf(stderr, "InitLayout: form %s has %zu items but the window gives %zu controls\n", form.id,
                     form.items.size(), ctrls.size());
        std::abort();
    }
    parent.setObjectName(form.id);
    QWidget* previous = nullptr;
    for (size_t i = 0; i < form.items.size(); i++) {
        const FormItem& it = form.items[i];
        Ctrl& c = *ctrls[i];
        if (!std::isnan(it.min) || !std::isnan(it.max)) c.MinMax(it.min, it.max);
        if (it.readOnly) c.SetEditable(false);
        if (it.noFocus) c.WantFocus(false);
        if (it.label) c.SetLabel(t_(it.label));
        c.hpos = it.h;
        c.vpos = it.v;
        c.Widget()->setObjectName(it.id);
        parent.AddCtrl(c);
        for (QWidget* w : c.TabWidgets()) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

void CtrlLayout(TopWindow& win, const FormDef& form, std::span<Ctrl* const> ctrls) {
    InitLayout(win, form, ctrls);
    win.SetMinSize(form.size);
    win.SetRect(Rect(Point(0, 0), form.size));
}

void CtrlLayout(TopWindow& win, const FormDef& form, std::span<Ctrl* const> ctrls, const std::string& title) {
    CtrlLayout(win, form, ctrls);
    win.Title(title);
}

void CtrlLayoutOKCancel(TopWindow& win, const FormDef& form, std::span<Ctrl* const> ctrls, const std::string& title,
                        Button& ok, Button& cancel) {
    CtrlLayout(win, form, ctrls, title);
    win.Acceptor(ok, IDOK);
    win.Rejector(cancel, IDCANCEL);
}

}  // namespace bp
