#include "framework/widgets/topwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "framework/gui/qtconv.h"

namespace bp {

TopWindow::TopWindow() {
    setSizeGripEnabled(false);
    UpdateFlags();
}

TopWindow& TopWindow::Owner(QWidget* owner) {
    // A Qt parent makes this window transient for the owner's window; it stays a window, now of dialog type.
    setParent(owner ? owner->window() : nullptr, windowFlags());
    UpdateFlags();
    return *this;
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
    // An owned window is a dialog: X11 marks only dialog-type windows transient for their owner
    // (WM_TRANSIENT_FOR), which keeps the window manager from raising the owner above them.
    Qt::WindowFlags f = (parentWidget() ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint;
    if (m_zoomable) f |= Qt::WindowMinMaxButtonsHint;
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
    if (!m_sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    resize(r.Width(), r.Height());
    if (!m_sizeable)
        setFixedSize(r.Width(), r.Height());
    else
        setMinimumSize(ToQSize(m_minSize));
    Layout();  // a hidden window gets its resize event only when shown
}

void TopWindow::Layout() {
    for (Ctrl* c : m_ctrls) c->Widget()->setGeometry(ToQRect(PlaceRect(c->hpos, c->vpos, GetClientSize())));
}

void TopWindow::AddCtrl(Ctrl& c) {
    QWidget* w = c.Widget();
    w->setParent(this);
    w->setGeometry(ToQRect(PlaceRect(c.hpos, c.vpos, GetClientSize())));
    w->show();
    if (dynamic_cast<LabelBox*>(&c)) w->lower();  // boxes lie behind the controls they frame
    m_ctrls.push_back(&c);
}

void TopWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Layout();
}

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
    b.setDefault(true);
    // Enter presses the focused button (Button's own key handling); with an OK button in the window,
    // the default mark follows the focus to show which one, and returns to OK when a field has it.
    for (Ctrl* c : m_ctrls)
        if (auto* other = dynamic_cast<Button*>(c)) other->setAutoDefault(true);
    b.WhenAction = [this, id] {
        if (Accept()) done(id);
    };
}

void TopWindow::Rejector(Button& b, int id) {
    m_rejector = &b;
    m_rejectId = id;
    b.WhenAction = [this, id] { done(id); };
}

bool TopWindow::Accept() {
    for (Ctrl* c : m_ctrls) {
        if (!c->Widget()->isEnabled()) continue;
        Status accepted = c->Accept();
        if (!accepted.ok()) {
            c->Widget()->setFocus();
            PromptOK(accepted.message());
            return false;
        }
    }
    return true;
}

void PromptOK(const std::string& text) {
    QMessageBox box(QMessageBox::Information, "Breezeplot", ToQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

namespace {
// Qt sizes the selector's detail columns for sample texts in a larger font ("128.88 GB", "mp3Folder"),
// so that with the program's small font sizes, types and dates show cut ("13.…KiB", "Xba…ent"); and
// it restores the widths the last selector had. This gives the size, type and date columns what their
// texts need: when the selector opens, the widest size and date the listing writes and the type of
// folders and of files matching `mask`; whenever a folder's listing arrives, its own texts too. The
// name column takes the width they leave, and the selector widens, as far as the screen allows, until
// that shows the longest name; on a screen too narrow, long names are elided first.
class FileDialogFit : public QObject {
public:
    FileDialogFit(QFileDialog& dlg, const QString& mask)
        : QObject(&dlg), m_dlg(dlg), m_view(dlg.findChild<QTreeView*>("treeView")) {
        auto* model = dlg.findChild<QFileSystemModel*>();
        if (!m_view || !model) return;  // not Qt's own widgets: nothing to fit
        // The listing writes sizes and dates as these do (QFileSystemModel).
        QLocale locale = QLocale::system();
        QStringList samples[4];
        for (qint64 unit = 1024; unit <= (qint64(1) << 50); unit *= 1024)
            samples[1] << locale.formattedDataSize(unit * 1024 - 1);  // "1024.00 KiB", "1024.00 MiB", ...
        for (int month = 1; month <= 12; month++)
            samples[3] << locale.toString(QDateTime(QDate(2000, month, 28), QTime(20, 58, 58)), QLocale::ShortFormat);
        samples[2] << QFileIconProvider().type(QFileInfo(QDir::tempPath()));  // "Folder"
        if (!mask.isEmpty()) {
            QMimeType type =
                QMimeDatabase().mimeTypeForFile(QString(mask).replace('*', 'x'), QMimeDatabase::MatchExtension);
            samples[2] << (type.comment().isEmpty() ? type.name() : type.comment());
        }
        QFontMetrics fm(m_view->font());
        int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
        for (int c = 0; c < 4; c++)
            for (const QString& t : samples[c])
                m_sampleWidth[c] = std::max(m_sampleWidth[c], fm.horizontalAdvance(t) + margins);
        m_nameMin = 24 * fm.averageCharWidth();
        dlg.installEventFilter(this);
        connect(model, &QFileSystemModel::directoryLoaded, this, [this] { Fit(); });
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        // Shown, not yet on the screen: the size set here is the one it opens with.
        if (watched == &m_dlg && e->type() == QEvent::Show) Fit();
        return false;
    }

private:
    void Fit() {
        if (!m_dlg.isVisible()) return;
        QHeaderView* header = m_view->header();
        const QAbstractItemView& items = *m_view;
        auto need = [&](int c) {
            return std::max({items.sizeHintForColumn(c), header->sectionSizeHint(c), c < 4 ? m_sampleWidth[c] : 0});
        };
        int others = 0;
        for (int c = 1; c < header->count(); c++) {
            if (header->isSectionHidden(c)) continue;
            header->resizeSection(c, need(c));
            others += header->sectionSize(c);
        }
        // Room for the columns, keeping a place for the vertical scroll bar that a longer listing brings.
        auto room = [&] {
            QScrollBar* bar = m_view->verticalScrollBar();
            int reserve = bar->isVisible() ? 0 : m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
            return m_view->viewport()->width() - reserve;
        };
        int missing = std::max(need(0), m_nameMin) + others - room();
        QScreen* screen = m_dlg.screen();
        if (missing > 0 && screen) {
            QRect avail = screen->availableGeometry(), frame = m_dlg.frameGeometry();
            int grow = std::min(missing, avail.width() - frame.width());
            if (grow > 0) {
                QRect r = frame.adjusted(-grow / 2, 0, grow - grow / 2, 0);  // widened about its centre
                r.moveLeft(std::clamp(r.left(), avail.left(), avail.right() + 1 - r.width()));
                m_dlg.resize(m_dlg.width() + grow, m_dlg.height());
                m_dlg.move(r.topLeft());
            }
        }
        header->resizeSection(0, std::max(m_nameMin, room() - others));
    }

    QFileDialog& m_dlg;
    QTreeView* m_view;
    int m_nameMin = 0;          // the name column's least width: about 24 characters
    int m_sampleWidth[4] = {};  // what the sample texts of each column need
};
}  // namespace

bool SelectFileOpen(const std::string& title, const std::string& typeName, const std::string& mask,
                    const std::string& dir, std::string& path, std::string& folder) {
    QFileDialog dlg(QApplication::activeWindow(), ToQString(title), ToQString(dir));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilter(ToQString(typeName));
    new FileDialogFit(dlg, ToQString(mask));  // owned by the dialog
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
    new FileDialogFit(dlg, QString());  // owned by the dialog
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    chosen = FromQString(dlg.selectedFiles().first());
    return true;
}

}  // namespace bp
