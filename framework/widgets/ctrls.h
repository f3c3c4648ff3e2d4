#pragma once
// Thin controls named as the program names them, each with one way to set and read its value.
// Each is a Qt widget and a `Ctrl`, the face that form placement and layouts use.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/color.h"
#include "framework/core/pos.h"
#include "framework/core/result.h"

class QButtonGroup;
class QRadioButton;

namespace bp {

/// What a form needs of a control: its widget, its label, range, read-only and focus settings.
class Ctrl {
public:
    virtual ~Ctrl() = default;
    virtual QWidget* Widget() = 0;
    /// Class name as forms name it ("EditDouble", "Button", ...).
    virtual const char* ClassName() const = 0;
    virtual void SetLabel(const std::string&) {}
    virtual void MinMax(double /*min*/, double /*max*/) {}
    virtual void SetEditable(bool) {}
    /// Success, or why the value shown cannot be accepted (out of range, or empty where a value is
    /// required), in the words the user is shown.
    virtual Status Accept() const { return {}; }

    /// The widgets that the Tab key visits for this control, in order.
    virtual std::vector<QWidget*> TabWidgets() { return {Widget()}; }
    void WantFocus(bool want);
    void Enable(bool enable) { Widget()->setEnabled(enable); }
    bool IsEnabled() { return Widget()->isEnabled(); }

    HPos hpos;
    VPos vpos;
};

class Button : public QPushButton, public Ctrl {
public:
    Button();
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "Button"; }
    void SetLabel(const std::string& s) override;
    /// Runs when the button is released over it.
    std::function<void()> WhenAction;
    /// Runs again and again while the button is held down (turns auto-repeat on when set).
    void SetWhenRepeat(std::function<void()> f);

protected:
    /// Enter on the focused button presses it, whatever the window's default button is.
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::function<void()> m_whenRepeat;
};

/// A one-line text field holding a number or nothing (null); shows and reads back text in the "C" locale.
template <class T>
class EditNumber : public QLineEdit, public Ctrl {
public:
    explicit EditNumber(bool notNull = false) : m_notNull(notNull) {}
    QWidget* Widget() override { return this; }
    void MinMax(double min, double max) override {
        m_min = T(min);
        m_max = T(max);
    }
    void SetEditable(bool e) override { setReadOnly(!e); }
    /// The number the field shows, or nothing when it is empty or not a number.
    std::optional<T> GetData() const;
    void SetData(std::optional<T> v);
    Status Accept() const override;
    std::optional<T> GetMin() const { return m_min; }
    std::optional<T> GetMax() const { return m_max; }

private:
    std::optional<T> m_min, m_max;
    bool m_notNull;
};

class EditDouble : public EditNumber<double> {
public:
    EditDouble() = default;
    const char* ClassName() const override { return "EditDouble"; }
    using EditNumber<double>::SetData;
    /// Shows a float in its shortest text that reads back as the same float (45.018, not 45.0180016).
    void SetData(float v);

protected:
    explicit EditDouble(bool notNull) : EditNumber<double>(notNull) {}
};

class EditDoubleNotNull : public EditDouble {
public:
    EditDoubleNotNull() : EditDouble(true) {}
    const char* ClassName() const override { return "EditDoubleNotNull"; }
};

class EditInt : public EditNumber<int> {
public:
    const char* ClassName() const override { return "EditInt"; }
};

class EditIntSpin : public QSpinBox, public Ctrl {
public:
    EditIntSpin();
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "EditIntSpin"; }
    void MinMax(double min, double max) override { setRange(int(min), int(max)); }
    int GetData() const { return value(); }
    void SetData(int v) { setValue(v); }
};

class EditString : public QLineEdit, public Ctrl {
public:
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "EditString"; }
    void SetEditable(bool e) override { setReadOnly(!e); }
    std::string GetData() const;
    void SetData(const std::string& s);
    /// A text too long for the field shows its end rather than its start (a path its file name), and
    /// the whole text is the field's tooltip.
    void ShowEnd(bool b = true) { m_showEnd = b; }

private:
    bool m_showEnd = false;
};

/// Radio cases, one per line of the label; the value is the index of the chosen case (-1: none).
/// The switch is one stop of the Tab key; the arrow keys move between its cases.
class Switch : public QWidget, public Ctrl {
public:
    Switch();
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "Switch"; }
    void SetLabel(const std::string& s) override;
    int GetData() const;
    /// Chooses a case without running WhenAction.
    void SetData(int index);
    int GetCaseCount() const { return int(m_cases.size()); }
    QRadioButton* Case(int i) const { return m_cases[size_t(i)]; }
    /// Runs when the user chooses a case.
    std::function<void()> WhenAction;

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void Arrange();
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_cases;
};

class Option : public QCheckBox, public Ctrl {
public:
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "Option"; }
    void SetLabel(const std::string& s) override;
    bool Get() const { return isChecked(); }
    void Set(int v) { setChecked(v != 0); }
};

/// A field showing a colour; clicking it opens the colour chooser.
class ColorPusher : public QPushButton, public Ctrl {
public:
    ColorPusher();
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "ColorPusher"; }
    Color GetData() const { return m_color; }
    void SetData(Color c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Color m_color;
};

/// A grid of text rows under named columns; rows cannot be edited.
class ArrayCtrl : public QTableWidget, public Ctrl {
public:
    ArrayCtrl();
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "ArrayCtrl"; }
    void AddColumn(const std::string& name);
    void Add(const std::vector<std::string>& row);
    void Clear() { setRowCount(0); }
    int GetCount() const { return rowCount(); }
    std::string Get(int row, int column) const;
    std::string GetColumnName(int column) const;
};

class Label : public QLabel, public Ctrl {
public:
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "Label"; }
    void SetLabel(const std::string& s) override;
};

/// A framed box with a title; it lies behind the controls and never takes mouse input.
class LabelBox : public QGroupBox, public Ctrl {
public:
    LabelBox();
    QWidget* Widget() override { return this; }
    const char* ClassName() const override { return "LabelBox"; }
    void SetLabel(const std::string& s) override;

protected:
    void paintEvent(QPaintEvent*) override;
};

/// The translation lookup that form labels pass through (the program carries no translations).
inline const std::string& t_(const std::string& s) { return s; }

}  // namespace bp
