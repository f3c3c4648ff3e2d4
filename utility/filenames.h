#pragma once
// The program's own file names taken apart and put together: folders end at the last "/", an
// extension starts at the last "." of the file name. (The text functions of utility/textscan.h keep
// their own rules, with backslashes.)

#include <string>
#include <string_view>

namespace bp {

/// The file name of path: the text after its last "/" (all of it without one; "" when it ends in "/").
std::string FileNameOf(std::string_view path);

/// The folder of path with its closing "/": everything up to and including the last "/" ("" without
/// one; "/" for a file in the root), so that FolderOf(p) + FileNameOf(p) == p.
std::string FolderOf(std::string_view path);

/// The file name of path without its extension: without everything from its last "." on, when it has
/// one ("grid.final.dbf" gives "grid.final").
std::string FileTitleOf(std::string_view path);

/// path with its extension replaced by ext: everything from the last "." of its file name is dropped
/// and ext appended; a file name without "." keeps all of it. A "." in a folder name does not count.
std::string ForceExt(const std::string& path, const std::string& ext);

}  // namespace bp
