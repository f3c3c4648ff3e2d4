// Makes the pictures of the README from the sample tables: the main window with the wind-rose table
// loaded, and one chart of each kind (wind rose, diurnal, monthly, distribution) at the smallest chart
// width, scaled down to kDocsWidth pixels. Everything goes through the main window as a user drives
// it: the table's path typed into the file dialog of "Browse..." loads it, "Generate Plots" writes
// the shown point's chart as PNG, and that file is what gets scaled. Runs on Qt's offscreen platform,
// needs no display, and the same sources give the same bytes.
//
//   make_docs_images [examples folder] [docs folder]
//
// The tables are copied into the folder "breezeplot" of the system's temporary folder (the path field
// of the screenshot shows it, so its name is fixed), which must not exist yet and is removed at the
// end; the file dialog's history goes to a configuration folder of its own, so the user's is neither
// read nor changed.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/appfont.h"
#include "app/grapher.h"
#include "charts/chartpage.h"

using namespace bp;
namespace fs = std::filesystem;

namespace {

constexpr int kDocsWidth = 500;  // pixels: width of the chart pictures in the README

struct Shot {
    const char* table;    // sample table
    const char* picture;  // its chart's picture in the docs folder
};

// Answers the modal windows the main window opens: the file dialog of "Browse..." gets the table
// to choose; any other window (a message box) ends the run, its text printed.
class ModalAnswer {
public:
    ModalAnswer() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(10);
    }
    std::string choose;   // the path the next file dialog chooses
    std::string failure;  // what went wrong, empty while nothing did

private:
    void Answer() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (auto* dlg = qobject_cast<QFileDialog*>(w); dlg && !choose.empty()) {
            // The full path typed into its name field, then "Open": unlike a choice in the listing,
            // this does not wait for the dialog to have read the folder.
            auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dlg->findChild<QDialogButtonBox*>("buttonBox");
            QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            if (name && open) {
                name->setText(QString::fromStdString(choose));
                choose.clear();
                open->click();
                if (!dlg->isVisible()) return;
                failure = "the file dialog refused the table";
            } else {
                failure = "the file dialog has no name field";
            }
            dlg->reject();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w))
            failure = box->text().toStdString();
        else
            failure = "an unexpected window \"" + w->windowTitle().toStdString() + "\" opened";
        w->close();
    }
    QTimer m_timer;
};

// The one PNG file in folder, or an empty path when there is not exactly one.
fs::path OnlyPng(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".png") found.push_back(e.path());
    return found.size() == 1 ? found[0] : fs::path();
}

// Writes img as an opaque PNG with the strongest compression.
bool SavePng(const QImage& img, const fs::path& file) {
    const int strongest = 0;  // Qt's PNG writer turns quality 0 into zlib level 9
    if (img.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(file.string()), "PNG", strongest))
        return true;
    std::fprintf(stderr, "%s: cannot be written\n", file.string().c_str());
    return false;
}

// Loads the table through "Browse...", then (screenshot set) grabs the window, then writes the shown
// point's chart at the smallest chart width through "Generate Plots" and saves it scaled down.
bool MakePictures(const fs::path& work, const Shot& shot, const fs::path& docs, const fs::path& screenshot) {
    ModalAnswer modal;
    Grapher g;
    static_cast<QWidget&>(g).show();  // (g.show is the "Show Plot" button)
    modal.choose = (work / shot.table).string();
    g.browse.click();
    QApplication::processEvents();
    if (!modal.failure.empty() || g.m_nTotal.GetData().value_or(0) == 0) {  // "Total Points"
        std::fprintf(stderr, "%s: not loaded%s%s\n", shot.table, modal.failure.empty() ? "" : ": ",
                     modal.failure.c_str());
        return false;
    }
    if (!screenshot.empty() && !SavePng(g.grab().toImage(), screenshot)) return false;

    for (const auto& e : fs::directory_iterator(work))
        if (e.path().extension() == ".png") fs::remove(e.path());
    g.m_nWidth.SetData(kMinChartWidth);
    g.switchFormat.Case(2)->click();  // "PNG"
    g.gen.click();
    QApplication::processEvents();
    fs::path chart = OnlyPng(work);
    if (!modal.failure.empty() || chart.empty()) {
        std::fprintf(stderr, "%s: no chart written%s%s\n", shot.table, modal.failure.empty() ? "" : ": ",
                     modal.failure.c_str());
        return false;
    }
    QImage img(QString::fromStdString(chart.string()));
    if (img.isNull()) {
        std::fprintf(stderr, "%s: cannot be read back\n", chart.string().c_str());
        return false;
    }
    return SavePng(img.scaledToWidth(kDocsWidth, Qt::SmoothTransformation), docs / shot.picture);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // the same pictures whatever display there is
    const fs::path examples = fs::absolute(argc > 1 ? argv[1] : "examples");
    const fs::path docs = fs::absolute(argc > 2 ? argv[2] : "docs");
    const fs::path work = fs::temp_directory_path() / "breezeplot";
    std::error_code ec;
    if (!fs::create_directory(work, ec)) {
        std::fprintf(stderr, "%s: %s\n", work.string().c_str(),
                     ec ? ec.message().c_str() : "exists already (left by an earlier run?); remove it first");
        return 1;
    }
    std::string config = (fs::temp_directory_path() / "bp-docs-config-XXXXXX").string();
    if (!mkdtemp(config.data())) {
        std::fprintf(stderr, "%s: cannot be made\n", config.c_str());
        fs::remove_all(work, ec);
        return 1;
    }
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    const Shot shots[] = {{"ROSE_80m.dbf", "rose.png"},
                          {"DIURNAL_80m.dbf", "diurnal.png"},
                          {"MONTHLY_80m.dbf", "monthly.png"},
                          {"DISTRIBUTION_80m.dbf", "distribution.png"}};
    const fs::path start = fs::current_path();
    bool ok = true;
    {
        QApplication app(argc, argv);
        SetupAppLook();
        fs::create_directories(docs, ec);  // a folder that cannot be made fails at the first picture
        for (const Shot& shot : shots) {
            if (!fs::copy_file(examples / shot.table, work / shot.table, ec)) {
                std::fprintf(stderr, "%s: cannot be copied: %s\n", (examples / shot.table).string().c_str(),
                             ec.message().c_str());
                ok = false;
                break;
            }
            fs::path screenshot = &shot == &shots[0] ? docs / "main_window.png" : fs::path();
            if (!MakePictures(work, shot, docs, screenshot)) {
                ok = false;
                break;
            }
        }
    }
    std::error_code ignored;
    fs::current_path(start, ignored);  // "Browse..." made the work folder the current one
    fs::remove_all(work, ignored);
    fs::remove_all(config, ignored);
    return ok ? 0 : 1;
}
