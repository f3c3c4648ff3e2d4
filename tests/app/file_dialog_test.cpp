// The file and folder selectors as the main window opens them: every column of their detail view
// (name, size, type, date) shows its texts whole, and every column lies within the view.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "app/grapher.h"
#include "tests/app/window_fixture.h"

using namespace bp;
using namespace bp::test;
namespace fs = std::filesystem;

namespace {

// The cells from column `first` on whose text the view cannot show whole (the delegate's size hint is
// what the cell needs), and the columns that reach beyond the view's visible width.
std::vector<std::string> Cut(QTreeView* view, int first) {
    std::vector<std::string> cut;
    QAbstractItemModel* m = view->model();
    QModelIndex root = view->rootIndex();
    QHeaderView* header = view->header();
    for (int c = 0; c < 4; c++) {
        if (header->sectionViewportPosition(c) + header->sectionSize(c) > view->viewport()->width())
            cut.push_back("column " + std::to_string(c) + " reaches beyond the view");
        for (int r = 0; r < m->rowCount(root) && c >= first; r++) {
            QModelIndex idx = m->index(r, c, root);
            int need = view->sizeHintForIndex(idx).width(), have = view->visualRect(idx).width();
            if (need > have)
                cut.push_back(idx.data().toString().toStdString() + " needs " + std::to_string(need) + " px, has " +
                              std::to_string(have));
        }
    }
    return cut;
}

// Waits until the dialog lists `rows` entries and then until its columns fit, at most a few seconds.
std::vector<std::string> WaitForFit(QFileDialog* dlg, int rows, int first = 0) {
    auto* view = dlg->findChild<QTreeView*>("treeView");
    if (!view) return {"no detail view"};
    QElapsedTimer clock;
    clock.start();
    while (view->model()->rowCount(view->rootIndex()) < rows && !clock.hasExpired(5000))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (view->model()->rowCount(view->rootIndex()) < rows) return {"the listing did not come"};
    std::vector<std::string> cut = Cut(view, first);
    for (clock.start(); !cut.empty() && !clock.hasExpired(2000); cut = Cut(view, first))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return cut;
}

class FileDialogLook : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / "ROSE_80m.dbf", dir / "ROSE_80m.dbf");
        fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / "MONTHLY_80m.dbf", dir / "MONTHLY_80m.dbf");
        std::ofstream(dir / "DISTRIBUTION_northern_uplands_campaign.dbf") << "x";
        fs::resize_file(dir / "DISTRIBUTION_northern_uplands_campaign.dbf", 1536 * 1024 + 5);  // "1.50 MiB"
        fs::create_directories(dir / "charts" / "older");
        fs::create_directories(dir / "second campaign");
        std::ofstream(dir / "notes.txt") << "not a table";
    }
};

TEST_F(FileDialogLook, TheTableSelectorShowsNameSizeTypeAndDateWhole) {
    Grapher g;
    g.m_sOutDir = dir.string();
    modal.WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(WaitForFit(dlg, 5), std::vector<std::string>{});  // two folders, three tables
        QRect screen = dlg->screen()->availableGeometry();
        EXPECT_LE(dlg->width(), screen.width());
        EXPECT_LE(dlg->height(), screen.height());
        dlg->reject();
    });
    g.browse.click();
}

TEST_F(FileDialogLook, TheFolderSelectorShowsItsColumnsWhole) {
    Grapher g;
    g.m_sOutDir = dir.string();
    modal.WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(WaitForFit(dlg, 2), std::vector<std::string>{});
        dlg->reject();
    });
    g.buttonDir.click();
}

TEST_F(FileDialogLook, ANameTooLongForTheScreenGivesWayToTheOtherColumns) {
    std::ofstream(dir / (std::string(200, 'w') + ".dbf")) << "x";
    Grapher g;
    g.m_sOutDir = dir.string();
    modal.WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(WaitForFit(dlg, 6, 1), std::vector<std::string>{});  // size, type and date whole
        QRect screen = dlg->screen()->availableGeometry();
        EXPECT_LE(dlg->frameGeometry().width(), screen.width());
        EXPECT_GE(dlg->frameGeometry().left(), screen.left());
        dlg->reject();
    });
    g.browse.click();
}

}  // namespace
