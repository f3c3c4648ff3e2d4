#pragma once
// Finding and opening the file of a chosen table, and the one form of a table's refusal.

#include <fstream>
#include <string>
#include <string_view>

#include "framework/core/result.h"

namespace bp {

/// Text of the information box when the table cannot be opened.
inline constexpr const char* kTableOpenFailed = "failed to open file";
/// Problem named when a table does not fit in the memory that can be had.
inline constexpr const char* kTableOutOfMemory = "not enough memory to load the table";

/// The refusal of a table: "<fileName>: <problem>".
Status TableRefusal(std::string_view fileName, const std::string& problem);

/// The path a chosen table is read from. A chosen path whose last three characters are ext in any
/// case is read as chosen when it exists (beside it, a name differing only in case is another
/// file). Otherwise the chosen path with its last three characters replaced by ext (three letters,
/// whatever they were); when that file does not exist, the entry of the same folder whose name
/// matches it ignoring ASCII case (the first by name when several do); when none matches either,
/// the replaced path.
std::string TablePathFor(const std::string& chosen, std::string_view ext);

/// A table file open for binary reading, and its file name (without folders) for messages.
struct TableFile {
    std::ifstream in;
    std::string name;
};
/// Opens the table chosen as `chosen` through TablePathFor(chosen, ext). A path that does not exist
/// or cannot be opened gives kTableOpenFailed. One that is not a regular file once links are followed
/// (a folder, a device, a FIFO, a socket) is refused unopened with "<file name>: a folder, not a
/// regular file" and the like: a device may never end, and opening a FIFO waits for a writer.
/// Running out of memory refuses the chosen file with kTableOutOfMemory.
Result<TableFile> OpenChosenTable(const std::string& chosen, std::string_view ext);

}  // namespace bp
