// The main window as built: its form, defaults, enabling rules, focus and the coordinates dialog.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include "app/appfont.h"
#include "app/coordswin.h"
#include "app/grapher.h"
#include "app/images/breezeplot_img.h"
#include "framework/gui/qtconv.h"
#include "tests/app/modal.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::ModalDriver;
using bp::test::PressKey;
using bp::test::Why;

namespace {

// Reads the widget's current geometry, so the result depends on the last layout pass: before a
// show or resize it gives the form's rectangles, afterwards the moved ones.
Rect Geometry(Ctrl* c) { return FromQRect(c->Widget()->geometry()); }

// Pairs an object name with its rectangle. kDesign must list entries in the same order as
// LayoutCtrls returns controls, because the first test indexes both tables by the same position.
struct Expected {
    const char* id;
    Rect atDesign;  // x, y, w, h at 436 × 488
};

// The rectangles of the design size, as x, y, width, height.
const Expected kDesign[] = {
    {"m_fLat", RectC(72, 168, 88, 19)},        {"butLatMinus", RectC(164, 168, 12, 15)},
    {"butLatPlus", RectC(176, 168, 12, 15)},   {"butLongPlus", RectC(176, 192, 12, 15)},
    {"butLongMinus", RectC(164, 192, 12, 15)}, {"dv___5", RectC(12, 124, 184, 172)},
    {"coords", RectC(20, 216, 168, 19)},       {"dv___7", RectC(20, 268, 64, 19)},
    {"m_nTotal", RectC(92, 268, 96, 19)},      {"dv___9", RectC(20, 244, 64, 19)},
    {"m_nPoint", RectC(92, 244, 96, 19)},      {"dv___11", RectC(20, 168, 48, 19)},
    {"dv___12", RectC(20, 192, 52, 19)},       {"m_fLong", RectC(72, 192, 88, 19)},
    {"switchOne", RectC(20, 144, 120, 16)},    {"dv___15", RectC(12, 12, 412, 56)},
    {"m_sPath", RectC(24, 32, 304, 19)},       {"browse", RectC(336, 32, 76, 19)},
    {"gen", RectC(348, 452, 80, 19)},          {"cancel", RectC(204, 452, 56, 19)},
    {"m_grid", RectC(204, 84, 220, 352)},      {"dv___21", RectC(12, 308, 184, 128)},
    {"m_nWidth", RectC(124, 404, 64, 19)},     {"dv___23", RectC(24, 404, 100, 19)},
    {"switchFormat", RectC(24, 328, 56, 68)},  {"dv___25", RectC(16, 88, 64, 19)},
    {"m_fHub", RectC(88, 88, 64, 19)},         {"dv___27", RectC(156, 88, 30, 19)},
    {"show", RectC(264, 452, 80, 19)},         {"buttonDir", RectC(72, 452, 128, 19)},
    {"buttonCol", RectC(96, 328, 88, 15)},     {"optShadow", RectC(96, 348, 88, 16)},
};

// Runs SetupAppLook once before any test in the suite, so that the fonts and style behind the size
// and label checks are the same in every test.
class GrapherTest : public testing::Test {
protected:
    static void SetUpTestSuite() { SetupAppLook(); }
};

// Compares the three lengths first (the layout's item table, kDesign and the built control list).
// The ASSERTs stop the test before the indexed loop could read past the shorter table.
TEST_F(GrapherTest, FormItemsInOrderWithTheirClassesAndDesignRectangles) {
    Grapher g;
    auto ctrls = g.LayoutCtrls();
    ASSERT_EQ(GrapherLayout.items.size(), ctrls.size());
    ASSERT_EQ(std::size(kDesign), ctrls.size());
    EXPECT_EQ(g.GetClientSize(), Size(436, 488));
    EXPECT_EQ(g.GetMinSize(), Size(436, 488));
    EXPECT_EQ(g.objectName(), "GrapherLayout");
    // Only QWidget children are kept. Any other QObject child of the window is dropped by the
    // qobject_cast.
    const QObjectList& children = g.children();
    std::vector<QWidget*> widgets;
    for (QObject* o : children)
        if (auto* w = qobject_cast<QWidget*>(o)) widgets.push_back(w);
    // Position i must match entry i of both tables in object name, class name and geometry. A
    // reordered layout therefore fails here, with the id shown by SCOPED_TRACE.
    for (size_t i = 0; i < ctrls.size(); i++) {
        SCOPED_TRACE(kDesign[i].id);
        EXPECT_EQ(ctrls[i]->Widget()->objectName().toStdString(), kDesign[i].id);
        EXPECT_STREQ(ctrls[i]->ClassName(), GrapherLayout.items[i].className);
        EXPECT_EQ(Geometry(ctrls[i]), kDesign[i].atDesign);
    }
    // The window's children are the controls in item order.
    ASSERT_GE(widgets.size(), ctrls.size());
    // Checks membership with std::find: each control's widget must be among the window's direct
    // widget children.
    for (size_t i = 0; i < ctrls.size(); i++)
        EXPECT_NE(std::find(widgets.begin(), widgets.end(), ctrls[i]->Widget()), widgets.end());
}

// Sizeable lets the window grow, and it is shown before resize so that the new size is laid out.
// Each expected rectangle follows from kDesign plus the 100-pixel growth. For example, gen at x
// 348 with width 80 has a right gap of 436−428 = 8, so its new x is 536−8−80 = 448. Its bottom gap
// is 488−471 = 17, so its new y is 588−17−19 = 552.
TEST_F(GrapherTest, ResizingMovesAndStretchesByPositionTerms) {
    Grapher g;
    g.Sizeable();
    g.QWidget::show();
    g.resize(536, 588);  // 100 wider, 100 taller
    // The cases cover each anchoring seen here. Right-anchored controls move x by 100, stretched
    // ones grow by 100 (m_grid goes to 320 × 452), bottom-anchored ones move y by 100, and
    // top-left ones such as m_fLat keep their kDesign rectangle.
    struct Case {
        Ctrl* c;
        Rect expected;
    } cases[] = {
        {&g.m_sPath, RectC(24, 32, 404, 19)},   // widens
        {&g.dv___15, RectC(12, 12, 512, 56)},   // its box widens
        {&g.browse, RectC(436, 32, 76, 19)},    // keeps its distance from the right
        {&g.m_grid, RectC(204, 84, 320, 452)},  // wider and taller
        {&g.cancel, RectC(204, 552, 156, 19)},  // widens, moves down
        {&g.gen, RectC(448, 552, 80, 19)},      // right and bottom anchored
        {&g.show, RectC(364, 552, 80, 19)},      {&g.dv___5, RectC(12, 124, 184, 272)},  // taller
        {&g.coords, RectC(20, 216, 168, 119)},                                           // taller
        {&g.m_nPoint, RectC(92, 344, 96, 19)},                                           // moves down
        {&g.m_nTotal, RectC(92, 368, 96, 19)},   {&g.dv___21, RectC(12, 408, 184, 128)},
        {&g.buttonDir, RectC(72, 552, 128, 19)}, {&g.m_fLat, RectC(72, 168, 88, 19)},  // top-left anchored: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c->Widget()->objectName().toStdString());
        EXPECT_EQ(Geometry(c.c), c.expected);
    }
    // The window cannot be made smaller than its form.
    EXPECT_EQ(g.minimumSize(), QSize(436, 488));
    // Asks for a size below the minimum. The window must stay at least 436 × 488 rather than
    // shrink, so only lower bounds are checked.
    g.resize(300, 300);
    EXPECT_GE(g.width(), 436);
    EXPECT_GE(g.height(), 488);
}

// Every value is read straight after construction, with no show, so these are the constructor's
// own defaults.
TEST_F(GrapherTest, DefaultsAfterConstruction) {
    Grapher g;
    EXPECT_EQ(g.GetTitle(), "Breezeplot v1.03");
    EXPECT_EQ(g.m_nWidth.GetData(), 1200);
    // Case 2 of switchFormat is PNG, which matches ChartFormatFromIndex(2) in the last test of
    // this file.
    EXPECT_EQ(g.switchFormat.GetData(), 2);
    EXPECT_EQ(g.switchFormat.Case(2)->text(), "PNG");
    EXPECT_EQ(g.switchOne.GetData(), 1);
    EXPECT_EQ(g.switchOne.Case(1)->text(), "One Point");
    EXPECT_EQ(g.buttonCol.GetData(), Color(0, 0, 255));
    EXPECT_FALSE(g.optShadow.Get());
    EXPECT_EQ(g.m_fHub.GetData(), 0.0);
    EXPECT_EQ(g.m_fHub.text(), "0");
    // EXPECT_FALSE passes whenever the field's data converts to false, so these four checks accept
    // an empty value as well as zero.
    EXPECT_FALSE(g.m_fLat.GetData());
    EXPECT_FALSE(g.m_fLong.GetData());
    EXPECT_FALSE(g.m_nPoint.GetData());
    EXPECT_FALSE(g.m_nTotal.GetData());
    EXPECT_EQ(g.m_sPath.GetData(), "");
    EXPECT_EQ(g.m_grid.columnCount(), 2);
    EXPECT_EQ(g.m_grid.GetColumnName(0), "Field");
    EXPECT_EQ(g.m_grid.GetColumnName(1), "Value");
    EXPECT_EQ(g.m_grid.GetCount(), 0);
    EXPECT_EQ(g.m_colFreq, Color(128, 128, 128));
    EXPECT_EQ(g.m_colEnergy, Color(0, 0, 255));
    EXPECT_EQ(g.m_nCurrent, 0);
    EXPECT_EQ(g.m_points.Count(), 0);
    EXPECT_EQ(g.m_nSectors, 0);
    EXPECT_FALSE(g.m_bCsv);
    EXPECT_TRUE(g.m_sTitle.empty());
    EXPECT_TRUE(g.m_sOutDir.empty());
    // The width field keeps 1000 ... 10000.
    g.m_nWidth.SetData(999);
    // Out-of-range input is pulled to the nearest bound rather than rejected: 999 reads back as
    // 1000, and 10001 as 10000.
    EXPECT_EQ(g.m_nWidth.GetData(), 1000);
    g.m_nWidth.SetData(10001);
    EXPECT_EQ(g.m_nWidth.GetData(), 10000);
    // The icon is the image list's logo.
    EXPECT_FALSE(g.windowIcon().isNull());
}

// m_fLat, m_fLong, show and coords follow switchOne. Case 0 disables them and case 1 enables them
// again. The plus and minus buttons, gen and m_nWidth must stay enabled in both states.
TEST_F(GrapherTest, AllOrOnePointEnablesFourControls) {
    Grapher g;
    g.QWidget::show();
    Ctrl* governed[] = {&g.m_fLat, &g.m_fLong, &g.show, &g.coords};
    Ctrl* untouched[] = {&g.butLatPlus, &g.butLatMinus, &g.butLongPlus, &g.butLongMinus, &g.gen, &g.m_nWidth};
    for (Ctrl* c : governed) EXPECT_TRUE(c->IsEnabled());
    // click() goes through the radio button, so whatever reacts to a user's choice runs here too.
    g.switchOne.Case(0)->click();  // "All", as the user picks it
    EXPECT_EQ(g.switchOne.GetData(), 0);
    for (Ctrl* c : governed) EXPECT_FALSE(c->IsEnabled());
    for (Ctrl* c : untouched) EXPECT_TRUE(c->IsEnabled());
    g.switchOne.Case(1)->click();
    for (Ctrl* c : governed) EXPECT_TRUE(c->IsEnabled());
}

TEST_F(GrapherTest, ReadOnlyAndFocusSettings) {
    Grapher g;
    EXPECT_TRUE(g.m_fLat.isReadOnly());
    EXPECT_TRUE(g.m_fLong.isReadOnly());
    EXPECT_TRUE(g.m_sPath.isReadOnly());
    EXPECT_TRUE(g.m_nTotal.isReadOnly());
    EXPECT_TRUE(g.m_nPoint.isReadOnly());
    EXPECT_TRUE(g.m_fHub.isReadOnly());
    EXPECT_FALSE(g.m_nWidth.isReadOnly());
    // Read-only fields that may take the focus, and those that never do.
    for (QWidget* w :
         {static_cast<QWidget*>(&g.m_fLat), static_cast<QWidget*>(&g.m_fLong), static_cast<QWidget*>(&g.m_sPath)})
        EXPECT_NE(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
    for (QWidget* w :
         {static_cast<QWidget*>(&g.m_nTotal), static_cast<QWidget*>(&g.m_nPoint), static_cast<QWidget*>(&g.m_fHub)})
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
    // The latitude field is bounded to ±90 and the longitude field to ±180. m_fHub's minimum
    // converts to false, that is, zero.
    EXPECT_EQ(g.m_fLat.GetMin(), -90.0);
    EXPECT_EQ(g.m_fLat.GetMax(), 90.0);
    EXPECT_EQ(g.m_fLong.GetMin(), -180.0);
    EXPECT_EQ(g.m_fLong.GetMax(), 180.0);
    EXPECT_FALSE(g.m_fHub.GetMin());
}

TEST_F(GrapherTest, TabFollowsItemOrder) {
    Grapher g;
    g.QWidget::show();
    // Makes the window active so that focusWidget reports the focus and the Tab key events below
    // reach its controls.
    QApplication::setActiveWindow(&g);
    // The controls that take the focus, in item order.
    std::vector<QWidget*> expected;
    for (Ctrl* c : g.LayoutCtrls()) {
        QWidget* w = c->Widget();
        // Only widgets whose policy includes TabFocus belong in the chain. NoFocus has no TabFocus
        // bit, so m_nTotal, m_nPoint and m_fHub are left out.
        if (w->focusPolicy() & Qt::TabFocus) expected.push_back(w);
    }
    // More than ten stops means an empty or tiny chain cannot pass the walk trivially.
    ASSERT_GT(expected.size(), 10u);
    expected[0]->setFocus();
    for (size_t i = 1; i < expected.size(); i++) {
        QWidget* before = QApplication::focusWidget();
        // Each Tab goes to whatever holds the focus now, so every step starts where the previous
        // one ended. One wrong stop also shifts the following comparisons.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(before, &tab);
        QWidget* now = QApplication::focusWidget();
        // A spin box focuses its inner line edit.
        while (now && now != expected[i] && now->parentWidget() == expected[i]) now = now->parentWidget();
        EXPECT_EQ(now, expected[i]) << "after " << (before ? before->objectName().toStdString() : "none");
    }
}

// Branches are tried in order and the first matching class wins. The height check at the end
// applies to every control, including those that match no branch.
TEST_F(GrapherTest, EveryLabelFitsItsRectangle) {
    Grapher g;
    g.QWidget::show();
    QFontMetrics fm(QApplication::font());
    for (Ctrl* c : g.LayoutCtrls()) {
        QWidget* w = c->Widget();
        SCOPED_TRACE(w->objectName().toStdString());
        if (auto* b = dynamic_cast<QPushButton*>(w)) {
            // A push button needs its text width plus 4 pixels.
            EXPECT_LE(fm.horizontalAdvance(b->text()) + 4, w->width());
        } else if (auto* l = dynamic_cast<QLabel*>(w)) {
            EXPECT_LE(fm.horizontalAdvance(l->text()), w->width());
        } else if (auto* o = dynamic_cast<QCheckBox*>(w)) {
            int mark = o->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, o);
            // A check box needs the style's indicator width, a 2-pixel gap and its text.
            EXPECT_LE(mark + 2 + fm.horizontalAdvance(o->text()), w->width());
        } else if (auto* s = dynamic_cast<Switch*>(c)) {
            for (int i = 0; i < s->GetCaseCount(); i++) {
                QRect r = s->Case(i)->geometry();
                EXPECT_LE(s->Case(i)->sizeHint().width(), r.width()) << s->Case(i)->text().toStdString();
                EXPECT_LE(r.right(), w->width());
            }
        } else if (auto* box = dynamic_cast<LabelBox*>(w)) {
            // A LabelBox's title needs its text width plus 12 pixels.
            EXPECT_LE(fm.horizontalAdvance(box->title()) + 12, w->width()) << box->title().toStdString();
        }
        // Every control must be at least one line of the application font tall.
        EXPECT_LE(fm.height(), w->height());
    }
}

TEST_F(GrapherTest, ImageListHoldsTheLogo) {
    ASSERT_NE(FindIml("BreezeplotImg"), nullptr);
    EXPECT_EQ(FindIml("BreezeplotImg"), &BreezeplotImg::Iml());
    // "logo" is at index 0. Any other name, including the empty one, gives −1.
    EXPECT_EQ(BreezeplotImg::Find("logo"), 0);
    EXPECT_EQ(BreezeplotImg::Find("icon"), -1);
    EXPECT_EQ(BreezeplotImg::Find(std::string("")), -1);
    Image logo = BreezeplotImg::logo();
    ASSERT_EQ(logo.GetSize(), Size(32, 32));
    // All 32 × 32 = 1024 pixels must equal the same RGBA. ASSERT stops at the first mismatch, so a
    // wrong image gives one failure instead of up to 1024.
    for (size_t i = 0; i < logo.GetLength(); i++) {
        RGBA p = logo.Begin()[i];
        ASSERT_EQ(p, (RGBA{56, 85, 200, 255})) << i;
    }
    EXPECT_EQ(BreezeplotImg::Get("logo"), logo);
    // Unknown indices and names give empty images and change nothing.
    EXPECT_TRUE(BreezeplotImg::Get(1).IsEmpty());
    EXPECT_TRUE(BreezeplotImg::Get(-1).IsEmpty());
    EXPECT_TRUE(BreezeplotImg::Get("none").IsEmpty());
    // Setting an unknown name or index 5 must leave the logo unchanged, which the next check
    // compares pixel for pixel.
    BreezeplotImg::Set("none", Image());
    BreezeplotImg::Set(5, Image());
    EXPECT_EQ(BreezeplotImg::logo(), logo);
}

TEST_F(GrapherTest, EnterPressesTheFocusedButtonAndInAFieldOk) {
    ModalDriver modal;
    struct Case {
        const char* focus;
        int key;
        Qt::KeyboardModifiers modifiers;
        int result;
    } cases[] = {
        {"cancel", Qt::Key_Return, Qt::NoModifier, IDCANCEL}, {"cancel", Qt::Key_Enter, Qt::KeypadModifier, IDCANCEL},
        {"ok", Qt::Key_Return, Qt::NoModifier, IDOK},         {"m_fLat", Qt::Key_Return, Qt::NoModifier, IDOK},
        {"m_fLong", Qt::Key_Enter, Qt::KeypadModifier, IDOK},
    };
    // Each case builds a fresh dialog, so a key that ended the previous one cannot affect the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + (c.key == Qt::Key_Enter ? " keypad Enter" : " Return"));
        CoordsWin dlg;
        // The step runs once the dialog is the active modal window, that is, while RunAppModal is
        // waiting.
        modal.WhenModal([&](QWidget*) {
            PressKey(dlg.findChild<QWidget*>(c.focus), c.key, c.modifiers);
            // When the key left the dialog open, this ends it with −1, so the case fails on the
            // result comparison rather than on the driver's deadline.
            if (dlg.isVisible()) dlg.Break(-1);  // Enter pressed nothing
        });
        EXPECT_EQ(dlg.RunAppModal(), c.result);
    }
}

TEST_F(GrapherTest, EnterOnAFocusedButtonOfTheMainWindowPressesIt) {
    Grapher g;
    g.QWidget::show();
    std::vector<std::string> pressed;
    // Every Button's WhenAction is replaced with a recorder, so pressed lists the names in the
    // order the keys reached them.
    for (Ctrl* c : g.LayoutCtrls())
        if (auto* b = dynamic_cast<Button*>(c))
            b->WhenAction = [&pressed, b] { pressed.push_back(b->objectName().toStdString()); };
    PressKey(&g.browse, Qt::Key_Return);
    PressKey(&g.butLatPlus, Qt::Key_Enter, Qt::KeypadModifier);
    PressKey(&g.gen, Qt::Key_Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"browse", "butLatPlus", "gen"}));
    // Enter in a field presses none of them, whichever had the focus before: the window has no OK.
    PressKey(&g.m_nWidth, Qt::Key_Return);
    PressKey(&g.m_sPath, Qt::Key_Return);
    // Still three: neither Enter in a field added a press.
    EXPECT_EQ(pressed.size(), 3u);
}

TEST_F(GrapherTest, CoordsDialogEndsWithOkOrCancel) {
    ModalDriver modal;
    {
        CoordsWin dlg;
        EXPECT_EQ(dlg.GetTitle(), "Coordinates");
        EXPECT_EQ(dlg.GetClientSize(), Size(144, 96));
        // The rectangles are checked at the design size before the dialog runs.
        EXPECT_EQ(Geometry(&dlg.ok), RectC(76, 68, 56, 16));
        EXPECT_EQ(Geometry(&dlg.cancel), RectC(16, 68, 56, 16));
        EXPECT_EQ(Geometry(&dlg.m_fLong), RectC(68, 40, 64, 19));
        EXPECT_EQ(dlg.m_fLat.GetData(), 0.0);
        EXPECT_EQ(dlg.m_fLong.GetData(), 0.0);
        EXPECT_FALSE(dlg.m_fLat.isReadOnly());
        // The values are typed and OK is clicked from inside the modal loop. After IDOK, the
        // fields give the typed text back as numbers.
        modal.WhenModal([&](QWidget*) {
            dlg.m_fLat.setText("45.018");
            dlg.m_fLong.setText("-75.5");
            dlg.ok.click();
        });
        EXPECT_EQ(dlg.RunAppModal(), IDOK);
        EXPECT_EQ(dlg.m_fLat.GetData(), 45.018);
        EXPECT_EQ(dlg.m_fLong.GetData(), -75.5);
    }
    {
        CoordsWin dlg;
        modal.WhenModal([&](QWidget*) { dlg.cancel.click(); });
        EXPECT_EQ(dlg.RunAppModal(), IDCANCEL);
    }
    {
        // An out-of-range latitude keeps the dialog open (with a message); then Cancel ends it.
        CoordsWin dlg;
        std::vector<std::string> seen;
        // Each next step is queued before the click that leads to it. It is then already polling
        // when a message box comes up inside the click's own modal loop.
        modal.WhenModal([&](QWidget*) {
            dlg.m_fLat.setText("91");
            modal.WhenModal([&](QWidget* box) {
                // The first window found is the message for latitude 91, so "message" is recorded.
                seen.push_back(box == &dlg ? "dialog" : "message");
                box->close();
                // Once the box is closed, the dialog becomes the active modal window again, so
                // this step records "dialog".
                modal.WhenModal([&](QWidget* w) {
                    seen.push_back(w == &dlg ? "dialog" : "message");
                    dlg.m_fLat.setText("");  // empty: not allowed either
                    // The empty latitude brings a second message. Closing it and clicking Cancel
                    // ends the dialog with IDCANCEL. box2 is not recorded, so seen keeps two
                    // entries.
                    modal.WhenModal([&](QWidget* box2) {
                        box2->close();
                        dlg.cancel.click();
                    });
                    dlg.ok.click();
                });
            });
            dlg.ok.click();
        });
        EXPECT_EQ(dlg.RunAppModal(), IDCANCEL);
        EXPECT_EQ(seen, (std::vector<std::string>{"message", "dialog"}));
    }
}

}  // namespace

TEST(ChartFormatFromIndex, FormatSwitchCasesFromTheTop) {
    const ChartFormat want[] = {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF};
    // Cases 0 to 3 map in switch order to JPG, PDF, PNG and GIF.
    for (int c = 0; c < 4; c++) {
        Result<ChartFormat> format = ChartFormatFromIndex(c);
        ASSERT_TRUE(format.ok()) << format.message();
        EXPECT_EQ(format.value(), want[c]);
    }
    // Outside 0 to 3, including negative cases, the call gives an error whose text names the case
    // number.
    EXPECT_EQ(Why(ChartFormatFromIndex(4)), "No chart format for case 4 of the format switch");
    EXPECT_EQ(Why(ChartFormatFromIndex(-1)), "No chart format for case -1 of the format switch");
}
