/*
 * A modal dialog that holds form controls: AddCtrl gives each control's widget to the window,
 * places it from its hpos and vpos against the client size and remembers it, so that Layout can
 * place them all again after a resize or SetRect. Sizeable and Zoomable change window flags and
 * size limits through UpdateFlags. Acceptor and Rejector make buttons end Run with an id; the
 * accepting button first asks every enabled control to accept its value. The free functions open a
 * message box and file dialogs over the active window.
 */
#include "framework/qt/topwindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>

#include "framework/qtconv.h"

namespace bp {

TopWindow::TopWindow() {
    setSizeGripEnabled(false);
    UpdateFlags();
}

TopWindow& TopWindow::Title(const std::string& title) {
    setWindowTitle(ToQString(title));
    return *this;
}

std::string TopWindow::GetTitle() const { return FromQString(windowTitle()); }

TopWindow& TopWindow::Icon(const Image& img) {
    if (!img.IsEmpty()) setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(img).copy())));
    return *this;
}

TopWindow& TopWindow::Sizeable(bool b) {
    m_sizeable = b;
    UpdateFlags();
    return *this;
}

TopWindow& TopWindow::Zoomable(bool b) {
    m_zoomable = b;
    UpdateFlags();
    return *this;
}

void TopWindow::UpdateFlags() {
    Qt::WindowFlags f = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_zoomable) f |= Qt::WindowMinMaxButtonsHint;
    // setWindowFlags hides a shown window, so its visibility is read first and the window is shown
    // again at the end.
    bool visible = isVisible();
    setWindowFlags(f);
    if (m_sizeable) {
        setMinimumSize(ToQSize(m_minSize));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (m_minSize.cx > 0) {
        setFixedSize(size());
    }
    if (visible) show();
}

void TopWindow::SetMinSize(Size sz) {
    m_minSize = sz;
    setMinimumSize(ToQSize(sz));
}

void TopWindow::SetRect(const Rect& r) {
    // A fixed window has equal minimum and maximum sizes, which resize cannot pass, so its limits
    // are cleared first. For example, a window fixed at 300×200 given 400×300 is resized and then
    // fixed at 400×300.
    if (!m_sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    resize(r.Width(), r.Height());
    if (!m_sizeable) setFixedSize(r.Width(), r.Height());
    else setMinimumSize(ToQSize(m_minSize));
    Layout();  // a hidden window gets its resize event only when shown
}

void TopWindow::Layout() {
    // Controls are placed in the order they were added.
    for (Ctrl* c : m_ctrls) c->Widget()->setGeometry(ToQRect(PlaceRect(c->hpos, c->vpos, GetClientSize())));
}

void TopWindow::AddCtrl(Ctrl& c) {
    QWidget* w = c.Widget();
    w->setParent(this);
    w->setGeometry(ToQRect(PlaceRect(c.hpos, c.vpos, GetClientSize())));
    w->show();
    // lower puts the box under every sibling it has so far; widgets parented later stack above it
    // anyway.
    if (dynamic_cast<LabelBox*>(&c)) w->lower();  // boxes lie behind the controls they frame
    m_ctrls.push_back(&c);
}

void TopWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Layout();
}

// Escape is always consumed, so QDialog's own Escape handling never runs; without a Rejector it
// does nothing.
void TopWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (m_rejector) done(m_rejectId);  // Escape acts only where the window has a cancel button
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

int TopWindow::Run() {
    // exec() shows the window itself; a window shown before would not become modal.
    if (isVisible()) hide();
    return exec();
}

void TopWindow::Acceptor(Button& b, int id) {
    // Only buttons already added get autoDefault, so Acceptor is called after the window's buttons
    // are in place.
    b.setDefault(true);
    // Enter presses the focused button (Button's own key handling); with an OK button in the window,
    // the default mark follows the focus to show which one, and returns to OK when a field has it.
    for (Ctrl* c : m_ctrls)
        if (auto* other = dynamic_cast<Button*>(c)) other->setAutoDefault(true);
    b.WhenAction = [this, id] {
        // The window closes only when every enabled control accepts its value.
        if (Accept()) done(id);
    };
}

void TopWindow::Rejector(Button& b, int id) {
    // The button is kept so that Escape can end the dialog with the same id. Unlike the accepting
    // button, no control is checked.
    m_rejector = &b;
    m_rejectId = id;
    b.WhenAction = [this, id] { done(id); };
}

bool TopWindow::Accept() {
    // The first enabled control that refuses its value, in the order added, takes the focus and
    // its reason is shown; disabled controls are skipped.
    for (Ctrl* c : m_ctrls) {
        std::string why;
        if (c->Widget()->isEnabled() && !c->Accept(&why)) {
            c->Widget()->setFocus();
            PromptOK(why);
            return false;
        }
    }
    return true;
}

void PromptOK(const std::string& text) {
    QMessageBox box(QMessageBox::Information, "Breezeplot", ToQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The text is shown as it is, so characters such as < and & are not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The mask is not used; typeName becomes the dialog's name filter. On success path is the chosen
// existing file and folder its absolute directory; on cancel both are left as they were.
bool SelectFileOpen(const std::string& title, const std::string& typeName, const std::string& /*mask*/,
                    const std::string& dir, std::string& path, std::string& folder) {
    QFileDialog dlg(QApplication::activeWindow(), ToQString(title), ToQString(dir));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilter(ToQString(typeName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    path = FromQString(dlg.selectedFiles().first());
    folder = FromQString(QFileInfo(dlg.selectedFiles().first()).absolutePath());
    return true;
}

bool SelectDirectory(const std::string& title, const std::string& dir, std::string& chosen) {
    QFileDialog dlg(QApplication::activeWindow(), ToQString(title), ToQString(dir));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling leaves chosen as it was.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    chosen = FromQString(dlg.selectedFiles().first());
    return true;
}

}  // namespace bp
