#include "tables/tablefile.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "framework/core/format.h"
#include "utility/filenames.h"

namespace bp {

namespace fs = std::filesystem;

Status TableRefusal(std::string_view fileName, const std::string& problem) {
    return Status::Error(std::string(fileName) + ": " + problem);
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// What a file that is not a regular one is, for the message that refuses it; null when unknown.
const char* KindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::character: return "a character device";
    case fs::file_type::block: return "a block device";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    default: return nullptr;
    }
}

// Opens path for binary reading into in; see OpenChosenTable for the failures.
Status OpenTableFile(const std::string& path, std::ifstream& in) {
    // Checked before the open, which would wait for a writer on a FIFO. A path that is missing
    // or cannot be looked at is left to the open to fail.
    std::error_code ec;
    fs::file_type type = fs::status(path, ec).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found && type != fs::file_type::none) {
        const char* kind = KindOf(type);
        return TableRefusal(FileNameOf(path), kind ? Format("%s, not a regular file", kind) : "not a regular file");
    }
    in.open(path, std::ios::binary);
    if (in.is_open()) return {};
    return Status::Error(kTableOpenFailed);
}

}  // namespace

std::string TablePathFor(const std::string& chosen, std::string_view ext) {
    const size_t stem = chosen.size() - std::min<size_t>(3, chosen.size());
    std::error_code ec;
    // The search ignoring case stands in for a file system that ignores case; it must not swap a
    // chosen file for its twin in another case.
    if (SameIgnoringCase(std::string_view(chosen).substr(stem), ext) && fs::exists(chosen, ec)) return chosen;
    std::string path = chosen.substr(0, stem);
    path += ext;
    if (fs::exists(path, ec)) return path;
    const std::string name = FileNameOf(path);
    const std::string folder = FolderOf(path);
    std::string match;
    for (fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, name) && (match.empty() || entry < match)) match = entry;
    }
    return match.empty() ? path : folder + match;
}

Result<TableFile> OpenChosenTable(const std::string& chosen, std::string_view ext) {
    try {
        std::string actual = TablePathFor(chosen, ext);
        TableFile file;
        if (Status opened = OpenTableFile(actual, file.in); !opened.ok()) return opened;
        file.name = FileNameOf(actual);
        return file;
    } catch (const std::bad_alloc&) {
        return TableRefusal(FileNameOf(chosen), kTableOutOfMemory);
    }
}

}  // namespace bp
