#pragma once
// Drives modal windows from tests: an action runs once the next modal window is up.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace bp::test {

/// Runs `action` on the active modal window as soon as there is one (other than `except`).
inline void WhenModal(std::function<void(QWidget*)> action, QWidget* except = nullptr) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action, except] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != except) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start(5);
}

/// Chooses `path` in the next file or folder dialog.
inline void ChooseInFileDialog(const std::string& path) {
    WhenModal([path](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (!dlg) {
            w->close();
            return;
        }
        dlg->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dlg)->accept();  // as the "Open" button does
    });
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
