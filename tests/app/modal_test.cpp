// The tests' modal-window helper: a step whose window never comes fails its test, clearly, and does
// not outlive it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>

#include "tests/app/modal.h"

using namespace bp::test;
using namespace std::chrono_literals;

namespace {

TEST(ModalDriverTest, AStepWhoseWindowNeverCameFailsAndDoesNotActOnALaterOne) {
    bool staleRan = false;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver modal;
            modal.WhenModal([&](QWidget*) { staleRan = true; });  // no window opens while the driver lives
        },
        "the modal window expected here never came");
    QDialog later;
    ModalDriver modal;
    modal.WhenModal([](QWidget* w) { w->close(); });
    later.exec();
    EXPECT_FALSE(staleRan);
    EXPECT_TRUE(modal.Finish());
}

TEST(ModalDriverTest, AStepPastItsDeadlineFailsAndClosesTheWindowThatIsUp) {
    QDialog dlg;
    bool ran = false;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver modal(200ms);
            // Waits for a window over dlg that never opens; without the deadline exec would not return.
            modal.WhenModal([&](QWidget*) { ran = true; }, &dlg);
            result = dlg.exec();
            modal.Finish();
        },
        "no modal window other than the one open came within 200 ms");
    EXPECT_FALSE(ran);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ModalDriverTest, AWindowNoStepExpectsIsClosedAfterTheDeadline) {
    QDialog dlg;
    dlg.setWindowTitle("Unexpected");
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver modal(200ms);
            result = dlg.exec();
        },
        "a modal window no step expected, QDialog \"Unexpected\", stayed open for 200 ms");
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ModalDriverTest, AFileDialogStepFailsOnAnotherWindow) {
    QDialog dlg;
    dlg.setWindowTitle("Coordinates");
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver modal;
            modal.ChooseInFileDialog("/nowhere.dbf");
            dlg.exec();
        },
        "expected a file dialog, got QDialog \"Coordinates\"");
}

}  // namespace
