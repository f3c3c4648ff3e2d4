// Test main for code that draws or opens windows: a QApplication on the offscreen platform. Qt's
// file dialogs keep their history in the user's configuration folder; the tests get a fresh one of
// their own, removed at the end, so no run reads or changes the real one.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string config = (std::filesystem::temp_directory_path() / "bp-test-config-XXXXXX").string();
    if (!mkdtemp(config.data())) return 2;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
