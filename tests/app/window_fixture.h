#pragma once
// Base of the main-window tests: the application's look, a fresh folder per test that is removed
// afterwards (the tables a test loads and the charts it writes live there), and the driver of the
// modal windows the test expects, which fails the test for each that never came.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <source_location>
#include <string>
#include <vector>

#include "app/appfont.h"
#include "app/grapher.h"
#include "framework/core/format.h"
#include "tests/app/modal.h"

namespace bp::test {

class WindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { SetupAppLook(); }
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              Format("bp_%d_%s_%s", int(getpid()),
                     testing::UnitTest::GetInstance()->current_test_info()->test_suite_name(),
                     testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        modal.Finish();
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(dir, ec);
    }
    /// Loads a table through "Browse..." and its file dialog.
    void Browse(Grapher& g, const std::filesystem::path& table,
                std::source_location where = std::source_location::current()) {
        modal.ChooseInFileDialog(table.string(), where);
        g.browse.click();
    }
    /// The files of the test's folder with this extension (".png"), sorted.
    std::vector<std::filesystem::path> Files(const std::string& ext) const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ext) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::filesystem::path dir;
    ModalDriver modal;
};

}  // namespace bp::test
