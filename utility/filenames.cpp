/*
 * Each function splits at NameStart, the index after the last "/", so folder and name always meet
 * there; extensions are searched for only inside the name.
 */
#include "utility/filenames.h"

namespace bp {

namespace {
// Where the file name of path starts.
size_t NameStart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}
}  // namespace

std::string FileNameOf(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string FolderOf(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string FileTitleOf(std::string_view path) {
    const std::string_view name = path.substr(NameStart(path));
    return std::string(name.substr(0, name.rfind('.')));
}

std::string ForceExt(const std::string& path, const std::string& ext) {
    const size_t dot = path.rfind('.');
    // A dot before NameStart lies in a folder name. Example: "a.b/c" with ".txt" gives
    // "a.b/c.txt".
    if (dot == std::string::npos || dot < NameStart(path)) return path + ext;
    return path.substr(0, dot) + ext;
}

}  // namespace bp
