#pragma once
// Drives modal windows from tests: a step runs once the next modal window is up.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

namespace bp::test {

/// Owns the steps that act on the modal windows a test expects. Each step polls for the active modal
/// window and acts on it once. A step whose window has not come within the deadline while an event
/// loop runs fails the test and closes the modal window that is up, and so does a modal window that
/// stays open that long while no step waits, so that the test cannot hang. A step whose window never
/// came fails the test when the driver finishes (at the latest when it is destroyed), and no step
/// outlives its driver.
class ModalDriver {
public:
    explicit ModalDriver(std::chrono::milliseconds deadline = std::chrono::seconds(10)) : m_deadline(deadline) {
        QObject::connect(&m_watch, &QTimer::timeout, [this] { Watch(); });
        m_watch.start(5);
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
    ~ModalDriver() { Finish(); }

    /// Runs `action` on the active modal window as soon as there is one other than `except`.
    void WhenModal(std::function<void(QWidget*)> action, QWidget* except = nullptr,
                   std::source_location where = std::source_location::current()) {
        auto& step = m_steps.emplace_back();
        step.where = where;
        step.clock.start();
        Step* s = &step;
        QObject::connect(&step.timer, &QTimer::timeout, [this, s, action = std::move(action), except] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != except) {
                s->timer.stop();
                s->done = true;
                auto act = action;  // a copy: the step may be cleared while it acts
                act(w);
            } else if (s->clock.hasExpired(m_deadline.count())) {
                s->timer.stop();
                s->done = true;
                ADD_FAILURE_AT(s->where.file_name(), int(s->where.line()))
                    << "no modal window" << (except ? " other than the one open" : "") << " came within "
                    << m_deadline.count() << " ms";
                if (w) w->close();  // ends the loop that waits, so that the test goes on
            }
        });
        step.timer.start(5);
    }

    /// Chooses `path` in the next file or folder dialog, as a click on it in the listing does (the
    /// dialog first changes to the folder that holds it).
    void ChooseInFileDialog(const std::string& path, std::source_location where = std::source_location::current()) {
        WhenModal(
            [path, where](QWidget* w) {
                QFileDialog* dlg = ExpectFileDialog(w, where);
                if (!dlg) return;
                dlg->selectFile(QString::fromStdString(path));
                static_cast<QDialog*>(dlg)->accept();  // as the "Open" button does
            },
            nullptr, where);
    }

    /// Types `text` into the next file or folder dialog's name field and presses its accept button,
    /// the dialog staying in the folder it opened in. `seen` (when given) receives that folder.
    void TypeInFileDialog(const std::string& text, std::string* seen = nullptr,
                          std::source_location where = std::source_location::current()) {
        WhenModal(
            [text, seen, where](QWidget* w) {
                QFileDialog* dlg = ExpectFileDialog(w, where);
                if (!dlg) return;
                if (seen) *seen = dlg->directory().absolutePath().toStdString();
                auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
                auto* buttons = dlg->findChild<QDialogButtonBox*>("buttonBox");
                QPushButton* accept = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
                if (!edit || !accept) {
                    ADD_FAILURE_AT(where.file_name(), int(where.line())) << "the file dialog has no name field";
                    dlg->reject();
                    return;
                }
                edit->setText(QString::fromStdString(text));
                accept->click();
                if (dlg->isVisible()) {
                    ADD_FAILURE_AT(where.file_name(), int(where.line())) << "the file dialog refused " << text;
                    dlg->reject();
                }
            },
            nullptr, where);
    }

    /// Cancels the next file or folder dialog; `seen` (when given) receives the folder it opened in.
    void CancelFileDialog(std::string* seen = nullptr, std::source_location where = std::source_location::current()) {
        WhenModal(
            [seen, where](QWidget* w) {
                QFileDialog* dlg = ExpectFileDialog(w, where);
                if (!dlg) return;
                if (seen) *seen = dlg->directory().absolutePath().toStdString();
                dlg->reject();
            },
            nullptr, where);
    }

    /// Stops every step; each whose window never came fails the test. True when every step ran.
    bool Finish() {
        bool all = true;
        for (Step& s : m_steps) {
            if (s.done) continue;
            s.timer.stop();
            s.done = true;
            all = false;
            ADD_FAILURE_AT(s.where.file_name(), int(s.where.line())) << "the modal window expected here never came";
        }
        m_steps.clear();
        return all;
    }

private:
    // A modal window that stays open past the deadline while no step waits is closed, with a failure.
    void Watch() {
        QWidget* w = QApplication::activeModalWidget();
        bool waiting = false;
        for (const Step& s : m_steps) waiting = waiting || !s.done;
        if (!w || waiting || w != m_unexpected) {
            m_unexpected = waiting ? nullptr : w;
            m_unexpectedSince.start();
            return;
        }
        if (!m_unexpectedSince.hasExpired(m_deadline.count())) return;
        ADD_FAILURE() << "a modal window no step expected, " << w->metaObject()->className() << " \""
                      << w->windowTitle().toStdString() << "\", stayed open for " << m_deadline.count() << " ms";
        m_unexpected = nullptr;
        w->close();
    }

    struct Step {
        QTimer timer;
        QElapsedTimer clock;
        std::source_location where;
        bool done = false;
    };

    static QFileDialog* ExpectFileDialog(QWidget* w, const std::source_location& where) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (!dlg) {
            ADD_FAILURE_AT(where.file_name(), int(where.line()))
                << "expected a file dialog, got " << w->metaObject()->className() << " \""
                << w->windowTitle().toStdString() << "\"";
            w->close();
        }
        return dlg;
    }

    std::chrono::milliseconds m_deadline;
    std::list<Step> m_steps;  // a list: a step's timer must not move while it runs
    QTimer m_watch;
    QWidget* m_unexpected = nullptr;  // the modal window up while no step waits, compared by address only
    QElapsedTimer m_unexpectedSince;
};

/// Gives `target` the keyboard focus in its active window and presses `key` there, as the keyboard does
/// (a spin box takes the key in its inner text field).
inline void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The window system hands out activation through the event loop.
    target->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!target->isActiveWindow() && !waited.hasExpired(2000))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    target->setFocus(Qt::TabFocusReason);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && (focus == target || target->isAncestorOf(focus)))
        << target->objectName().toStdString() << " has no focus";
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(focus, &press);
}

/// Answers every information box with OK and keeps its text; stops when destroyed.
class MessageCatcher {
public:
    MessageCatcher() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.push_back(box->text().toStdString());
                box->accept();
            }
        });
        m_timer.start(5);
    }
    std::vector<std::string> messages;

private:
    QTimer m_timer;
};

}  // namespace bp::test
