#pragma once
// Atomic replacement of a file: the new bytes go into a temporary file beside it, renamed over it when
// complete, so that the file on disk is always whole.

#include <cstddef>
#include <string>

#include "framework/core/result.h"

namespace bp {

/// Writes size bytes as the file path: into a new temporary file in the same folder, renamed over path
/// when complete (an existing file keeps its permissions; a read-only one is refused). On failure the
/// temporary file is removed, path is untouched, and the failure is the system's bare reason ("Permission
/// denied"); the caller names the file.
Status ReplaceFile(const std::string& path, const char* data, size_t size);

}  // namespace bp
