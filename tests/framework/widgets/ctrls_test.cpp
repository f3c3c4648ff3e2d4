// Controls and form placement: values as the program reads them, repeat buttons, position terms.
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>

#include "framework/core/pos.h"
#include "framework/widgets/ctrls.h"
#include "framework/widgets/form.h"
#include "tests/common/german_numbers.h"

using namespace bp;

namespace {

TEST(PlaceRect, EachTermAgainstTheClientSize) {
    struct Case {
        HPos h;
        VPos v;
        Size client;
        Rect expected;
    } cases[] = {
        {LeftPosZ(72, 88), TopPosZ(168, 19), Size(436, 488), RectC(72, 168, 88, 19)},
        {RightPosZ(24, 76), TopPosZ(32, 19), Size(436, 488), RectC(336, 32, 76, 19)},
        {RightPosZ(24, 76), TopPosZ(32, 19), Size(536, 488), RectC(436, 32, 76, 19)},
        {HSizePosZ(204, 176), BottomPosZ(17, 19), Size(436, 488), RectC(204, 452, 56, 19)},
        {HSizePosZ(204, 176), BottomPosZ(17, 19), Size(500, 600), RectC(204, 564, 120, 19)},
        {LeftPosZ(20, 168), VSizePosZ(216, 253), Size(436, 488), RectC(20, 216, 168, 19)},
        {LeftPosZ(20, 168), VSizePosZ(216, 253), Size(436, 588), RectC(20, 216, 168, 119)},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceRect(c.h, c.v, c.client), c.expected);
}

// Items and controls pair up by position; a form with more items than the window has controls, or fewer,
// is a mistake in the layout and stops the program instead of leaving controls unplaced.
TEST(InitLayoutTest, PlacesEachControlByItsItemAndStopsWhenTheCountsDiffer) {
    const FormItem items[] = {
        {"m_fLat", "EditDouble", nullptr, -90, 90, false, false, LeftPosZ(72, 88), TopPosZ(168, 19)},
        {"ok", "Button", "OK", NAN, NAN, false, false, RightPosZ(8, 64), BottomPosZ(8, 24)},
    };
    const FormDef form{"TestLayout", Size(200, 220), items};
    EditDouble lat;
    Button ok, extra;
    {
        TopWindow win;
        Ctrl* ctrls[] = {&lat, &ok};
        CtrlLayout(win, form, ctrls);
        EXPECT_EQ(win.objectName(), "TestLayout");
        EXPECT_EQ(win.GetCtrls(), (std::vector<Ctrl*>{&lat, &ok}));
        EXPECT_EQ(lat.objectName(), "m_fLat");
        EXPECT_EQ(lat.geometry(), QRect(72, 168, 88, 19));
        EXPECT_EQ(ok.geometry(), QRect(128, 188, 64, 24));
        EXPECT_EQ(ok.text(), "OK");
        EXPECT_EQ(lat.GetMax(), 90.0);
        lat.setParent(nullptr);
        ok.setParent(nullptr);
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, not a fork of this Qt process
    // The window is never destroyed, so that one that lived on would not delete the controls.
    Ctrl* fewer[] = {&lat};
    Ctrl* more[] = {&lat, &ok, &extra};
    EXPECT_DEATH(InitLayout(*new TopWindow, form, fewer),
                 "InitLayout: form TestLayout has 2 items but the window gives 1 controls");
    EXPECT_DEATH(InitLayout(*new TopWindow, form, more),
                 "InitLayout: form TestLayout has 2 items but the window gives 3 controls");
}

TEST(ButtonTest, ClickRunsActionHeldButtonRunsRepeat) {
    Button b;
    int actions = 0, repeats = 0;
    b.WhenAction = [&] { actions++; };
    EXPECT_FALSE(b.autoRepeat());
    b.SetWhenRepeat([&] { repeats++; });
    EXPECT_TRUE(b.autoRepeat());
    b.click();  // a short click: released over the button
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(repeats, 0);
    // While held, each auto-repeat tick emits clicked with the button still down.
    b.setDown(true);
    emit b.clicked();
    emit b.clicked();
    b.setDown(false);
    emit b.clicked();  // the final release
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(actions, 2);
}

TEST(ButtonTest, EnterPressesTheButtonThatHasTheKey) {
    Button b;
    int actions = 0;
    b.WhenAction = [&] { actions++; };
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int actions;  // after the key
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 2},
        {Qt::Key_Return, Qt::ControlModifier, 2},  // a shortcut of someone else's, not a press
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::AltModifier, 2},
        {Qt::Key_A, Qt::NoModifier, 2},
    };
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&b, &press);
        EXPECT_EQ(actions, c.actions) << c.key << " " << c.modifiers;
    }
}

TEST(EditNumberTest, ReadsBackTheNumberItShowsWhateverTheLocale) {
    BP_WITH_GERMAN_NUMBERS();  // the fields must not care
    EditDouble d;
    d.SetData(45.018f);
    EXPECT_EQ(d.text(), "45.018");
    EXPECT_EQ(d.GetData(), 45.018);
    d.SetData(std::optional<double>(-0.5));
    EXPECT_EQ(d.text(), "-0.5");
    d.SetData(std::nullopt);
    EXPECT_FALSE(d.GetData());
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {{" 12.5 ", 12.5},      {"+3", 3.0},           {"1e2", 100.0},        {"12,5", std::nullopt},
                 {"abc", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        d.setText(c.text);
        EXPECT_EQ(d.GetData(), c.value) << c.text;
    }
}

TEST(EditNumberTest, AcceptChecksRangeAndNull) {
    EditDouble plain;
    EditDoubleNotNull notNull;
    plain.MinMax(-90, 90);
    notNull.MinMax(-90, 90);
    struct Case {
        const char* text;
        const char* plainWhy;    // nullptr: accepted
        const char* notNullWhy;  // nullptr: accepted
    } cases[] = {
        {"45", nullptr, nullptr},
        {"-90", nullptr, nullptr},
        {"90.0001", "Number must be between -90 and 90.", "Number must be between -90 and 90."},
        {"", nullptr, "Null value not allowed."},
        {" \t", nullptr, "Null value not allowed."},
        {"x", "Invalid number.", "Invalid number."},
    };
    auto expect = [](const Status& s, const char* why) {
        EXPECT_EQ(s.ok(), why == nullptr);
        EXPECT_EQ(s.message(), why ? why : "");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        plain.setText(c.text);
        notNull.setText(c.text);
        expect(plain.Accept(), c.plainWhy);
        expect(notNull.Accept(), c.notNullWhy);
    }
    EditInt i;
    i.SetData(1200);
    EXPECT_EQ(i.text(), "1200");
    EXPECT_EQ(i.GetData(), 1200);
}

TEST(SwitchTest, CasesValueAndKeys) {
    Switch s;
    s.SetLabel("JPG\nPDF\nPNG\nGIF");
    ASSERT_EQ(s.GetCaseCount(), 4);
    EXPECT_EQ(s.Case(3)->text(), "GIF");
    EXPECT_EQ(s.GetData(), -1);
    int actions = 0;
    s.WhenAction = [&] { actions++; };
    s.SetData(2);  // setting the value runs no handler
    EXPECT_EQ(s.GetData(), 2);
    EXPECT_EQ(actions, 0);
    s.Case(0)->click();  // the user's choice does
    EXPECT_EQ(s.GetData(), 0);
    EXPECT_EQ(actions, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&s, &down);
    EXPECT_EQ(s.GetData(), 1);
    EXPECT_EQ(actions, 2);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&s, &up);
    QApplication::sendEvent(&s, &up);  // no case above the first
    EXPECT_EQ(s.GetData(), 0);
    EXPECT_EQ(actions, 3);
    // Laid out side by side when one line high, one under another otherwise.
    s.resize(56, 68);
    s.show();
    EXPECT_LT(s.Case(0)->geometry().bottom(), s.Case(1)->geometry().top());
    s.resize(200, 16);
    EXPECT_LT(s.Case(0)->geometry().right(), s.Case(1)->geometry().left());
}

TEST(ArrayCtrlTest, RowsAndColumns) {
    ArrayCtrl a;
    a.AddColumn("Field");
    a.AddColumn("Value");
    a.Add({"LAT", "45.018"});
    a.Add({"LON", "-75.5"});
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.Get(1, 1), "-75.5");
    EXPECT_EQ(a.GetColumnName(0), "Field");
    EXPECT_EQ(a.editTriggers(), QAbstractItemView::NoEditTriggers);
    a.Clear();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.columnCount(), 2);
}

}  // namespace
