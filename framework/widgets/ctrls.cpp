/*
 * Thin controls over Qt widgets, each with its own way of setting and reading its value, mostly
 * SetData and GetData. Button turns Qt's clicked signal into WhenAction, or into its repeat action
 * while it is held. The number fields read text with std::from_chars, which uses neither the
 * locale nor leading spaces, and Accept checks emptiness and range. Switch builds radio cases from
 * its label lines and takes the focus and the arrow keys itself, while its cases never take the
 * focus. ColorPusher and LabelBox paint themselves, and ArrayCtrl is a read-only grid.
 */
#include "framework/widgets/ctrls.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <charconv>
#include <cmath>

#include "framework/core/format.h"
#include "framework/gui/qtconv.h"

namespace bp {

void Ctrl::WantFocus(bool want) {
    Widget()->setFocusPolicy(want ? Qt::StrongFocus : Qt::NoFocus);
    // A spin box or line edit inside a control would still take the focus through its own children.
    for (QWidget* child : Widget()->findChildren<QWidget*>()) child->setFocusPolicy(Widget()->focusPolicy());
}

// --- Button

Button::Button() {
    // Enter is handled by keyPressEvent, so Qt's own auto-default choice of button stays off.
    setAutoDefault(false);
    QObject::connect(this, &QAbstractButton::clicked, [this] {
        // While held with auto-repeat, Qt emits clicked with the button still down; the final
        // release emits it with the button up.
        if (isDown()) {
            if (m_whenRepeat) m_whenRepeat();
        } else if (WhenAction) {
            WhenAction();
        }
    });
}

void Button::SetLabel(const std::string& s) { setText(ToQString(s)); }

void Button::keyPressEvent(QKeyEvent* e) {
    // Handled here rather than through Qt's auto-default buttons: in a window without an OK button
    // those make the first button that had the focus the default, and Enter in a field would press it.
    bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that modifier is ignored. Enter with Shift,
    // Ctrl or Alt goes on to QPushButton.
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void Button::SetWhenRepeat(std::function<void()> f) {
    m_whenRepeat = std::move(f);
    // An empty function turns auto-repeat off again.
    setAutoRepeat(bool(m_whenRepeat));
}

// --- Number fields

namespace {
// Spaces and tabs around the number are ignored and one leading '+' is dropped, then from_chars
// must use up every remaining character. " +12 " gives 12, while "12a", "3.5" for an int, or an
// out-of-range value give nothing. from_chars takes "inf" and "nan", which the finite check then
// refuses.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    size_t e = text.find_last_not_of(" \t") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    if (*first == '+') ++first;
    T v{};
    auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

template <class T>
std::string NumberText(T v) {
    if constexpr (std::is_floating_point_v<T>)
        return FormatShortest(v);
    else
        return std::to_string(v);
}
}  // namespace

template <class T>
std::optional<T> EditNumber<T>::GetData() const {
    return ParseNumber<T>(FromQString(text()));
}

template <class T>
void EditNumber<T>::SetData(std::optional<T> v) {
    // An empty optional clears the field. The cursor at 0 makes a long number show its start.
    setText(v ? ToQString(NumberText(*v)) : QString());
    setCursorPosition(0);
}

template <class T>
Status EditNumber<T>::Accept() const {
    std::string t = FromQString(text());
    // A field holding only spaces or tabs is null, refused only when the field was built notNull.
    if (t.find_first_not_of(" \t") == std::string::npos)
        return m_notNull ? Status::Error("Null value not allowed.") : Status();
    std::optional<T> v = GetData();
    if (!v) return Status::Error("Invalid number.");
    // MinMax sets both bounds together; with MinMax(1, 10) and text "12" the message is "Number
    // must be between 1 and 10."
    if ((m_min && *v < *m_min) || (m_max && *v > *m_max))
        return Status::Error("Number must be between " + NumberText(m_min.value_or(*v)) + " and " +
                             NumberText(m_max.value_or(*v)) + ".");
    return {};
}

// The members are defined in this file, so only these two types can be used as EditNumber.
template class EditNumber<double>;
template class EditNumber<int>;

void EditDouble::SetData(float v) {
    setText(ToQString(FormatShortest(v)));
    setCursorPosition(0);
}

// Holding an arrow key steps faster the longer it is held.
EditIntSpin::EditIntSpin() { setAccelerated(true); }

std::string EditString::GetData() const { return FromQString(text()); }
void EditString::SetData(const std::string& s) {
    setText(ToQString(s));
    // The field scrolls its text so that the cursor shows.
    setCursorPosition(m_showEnd ? int(text().size()) : 0);
    if (m_showEnd) setToolTip(text());
}

// --- Switch

Switch::Switch() : m_group(new QButtonGroup(this)) {
    // Only the switch takes the focus (its cases have NoFocus), so Tab stops at it once.
    setFocusPolicy(Qt::StrongFocus);
    m_group->setExclusive(true);
    // The group reports only clicks on a case, so SetData's setChecked does not run WhenAction.
    QObject::connect(m_group, &QButtonGroup::idClicked, [this](int) {
        if (WhenAction) WhenAction();
    });
}

void Switch::SetLabel(const std::string& s) {
    // Deleting the old cases takes them out of the group as well.
    for (QRadioButton* b : m_cases) delete b;
    m_cases.clear();
    size_t start = 0;
    int id = 0;
    // Each line becomes a case with ids from 0: "A\nB" gives cases 0 and 1. A trailing newline or
    // an empty label gives an empty-text case.
    while (start <= s.size()) {
        size_t nl = s.find('\n', start);
        std::string line = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        auto* b = new QRadioButton(ToQString(line), this);
        b->setFocusPolicy(Qt::NoFocus);
        m_group->addButton(b, id++);
        m_cases.push_back(b);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    Arrange();
}

int Switch::GetData() const { return m_group->checkedId(); }

void Switch::SetData(int index) {
    // An index out of range is ignored and the current choice stays.
    if (index >= 0 && index < GetCaseCount()) m_cases[size_t(index)]->setChecked(true);
}

void Switch::resizeEvent(QResizeEvent*) { Arrange(); }

void Switch::keyPressEvent(QKeyEvent* e) {
    int step = 0;
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up) step = -1;
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down) step = 1;
    // With no case chosen (-1), Right or Down chooses case 0. A move past either end goes on to
    // QWidget.
    int next = GetData() + step;
    if (step == 0 || next < 0 || next >= GetCaseCount()) {
        QWidget::keyPressEvent(e);
        return;
    }
    SetData(next);
    // update repaints the focus rectangle around the newly chosen case.
    update();
    if (WhenAction) WhenAction();
}

void Switch::paintEvent(QPaintEvent*) {
    // Only the focus mark is drawn here; the cases paint themselves.
    if (!hasFocus() || GetData() < 0) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.drawRect(m_cases[size_t(GetData())]->geometry().adjusted(0, 0, -1, -1));
}

// The cases stand side by side when the control is one line high, one under another otherwise.
void Switch::Arrange() {
    int n = GetCaseCount();
    if (n == 0) return;
    int lineHeight = fontMetrics().height() + 2;
    // Less than two lines high counts as one line: cases are laid left to right at their hinted
    // width, 4 pixels apart.
    if (height() < 2 * lineHeight) {
        int x = 0;
        for (QRadioButton* b : m_cases) {
            int w = b->sizeHint().width();
            b->setGeometry(x, 0, w, height());
            x += w + 4;
        }
    } else {
        for (int i = 0; i < n; i++) {
            // Integer division splits the height with neither gaps nor overlap: 60 pixels and 3
            // cases give rows 0–20, 20–40 and 40–60.
            int top = height() * i / n, bottom = height() * (i + 1) / n;
            m_cases[size_t(i)]->setGeometry(0, top, width(), bottom - top);
        }
    }
}

// --- Option, ColorPusher

void Option::SetLabel(const std::string& s) { setText(ToQString(s)); }

ColorPusher::ColorPusher() {
    setAutoDefault(false);
    QObject::connect(this, &QAbstractButton::clicked, [this] {
        // A null colour gives the dialog an invalid starting colour. Cancelling returns an invalid
        // colour, which keeps the current one.
        QColor c = QColorDialog::getColor(ToQColor(m_color), this, "Select Color");
        if (c.isValid()) SetData(FromQColor(c));
    });
}

void ColorPusher::SetData(Color c) {
    m_color = c;
    update();
}

void ColorPusher::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().base());
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r);
    // A null colour leaves the field empty; a colour fills it inside a 2-pixel margin.
    if (!m_color.IsNull()) p.fillRect(r.adjusted(2, 2, -1, -1), ToQColor(m_color));
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

// --- ArrayCtrl

ArrayCtrl::ArrayCtrl() {
    setColumnCount(0);
    verticalHeader()->setVisible(false);
    // Rows are the font's height plus 4 pixels, and columns share the width evenly.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control
}

void ArrayCtrl::AddColumn(const std::string& name) {
    int c = columnCount();
    setColumnCount(c + 1);
    setHorizontalHeaderItem(c, new QTableWidgetItem(ToQString(name)));
}

void ArrayCtrl::Add(const std::vector<std::string>& row) {
    int r = rowCount();
    setRowCount(r + 1);
    // Cells past the last column are dropped. Columns beyond the row's length get no item, which
    // Get reads as an empty text.
    for (int c = 0; c < columnCount() && size_t(c) < row.size(); c++)
        setItem(r, c, new QTableWidgetItem(ToQString(row[size_t(c)])));
}

std::string ArrayCtrl::Get(int row, int column) const {
    QTableWidgetItem* it = item(row, column);
    return it ? FromQString(it->text()) : std::string();
}

std::string ArrayCtrl::GetColumnName(int column) const {
    QTableWidgetItem* it = horizontalHeaderItem(column);
    return it ? FromQString(it->text()) : std::string();
}

// --- Label, LabelBox

void Label::SetLabel(const std::string& s) { setText(ToQString(s)); }

LabelBox::LabelBox() {
    // Mouse input goes through the box to the window behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LabelBox::SetLabel(const std::string& s) { setTitle(ToQString(s)); }

// An etched frame whose top line runs through the middle of the title.
void LabelBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFontMetrics fm(font());
    int th = fm.height();
    // The frame starts half the title's height down, so its top line crosses the middle of the
    // title. It is 2 pixels short at the right and bottom, so the light copy shifted by one pixel
    // stays inside and gives the etched look.
    QRect frame = rect().adjusted(0, th / 2, -2, -2);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) return;
    // The title's background is filled over the frame line. The title starts 6 pixels from the
    // left, and its width is the text plus 6, centred, so 3 pixels lie on each side.
    QRect tr(6, 0, fm.horizontalAdvance(title()) + 6, th);
    p.fillRect(tr, palette().window());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(tr, Qt::AlignCenter, title());
}

}  // namespace bp
