// File names taken apart at the last "/" and the last "." of the name, never of a folder.
#include "utility/filenames.h"

#include <gtest/gtest.h>

namespace bp {
namespace {

TEST(FileNames, TakeThePathApartAtItsLastSlash) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* title;
    } cases[] = {
        {"/data/ROSE_80m.dbf", "/data/", "ROSE_80m.dbf", "ROSE_80m"},
        {"ROSE_80m.dbf", "", "ROSE_80m.dbf", "ROSE_80m"},
        {"/ROSE.DBF", "/", "ROSE.DBF", "ROSE"},
        {"/a.b/grid.final.dbf", "/a.b/", "grid.final.dbf", "grid.final"},  // only the last "." of the name
        {"/a.b/grid", "/a.b/", "grid", "grid"},                            // a "." in a folder does not count
        {"/data/", "/data/", "", ""},
        {"/data/.hidden", "/data/", ".hidden", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(FileNameOf(c.path), c.name);
        EXPECT_EQ(FolderOf(c.path) + FileNameOf(c.path), c.path);
        EXPECT_EQ(FileTitleOf(c.path), c.title);
    }
}

TEST(FileNames, ForceExtReplacesTheExtensionOfTheFileNameOnly) {
    EXPECT_EQ(ForceExt("/a/b.c.d", ".x"), "/a/b.c.x");
    EXPECT_EQ(ForceExt("/a.b/c", ".x"), "/a.b/c.x");
    EXPECT_EQ(ForceExt("c", ".x"), "c.x");
    EXPECT_EQ(ForceExt("/a/", ".x"), "/a/.x");
    EXPECT_EQ(ForceExt("/a/.hidden", ".x"), "/a/.x");
}

}  // namespace
}  // namespace bp
