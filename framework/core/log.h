#pragma once
// The program's log: one line per call, written under the log lock.

#include <functional>
#include <mutex>
#include <string>

namespace bp {

/// The lock that every writer of a log line holds while it writes.
std::mutex& LogLock();
/// Writes one line to the log (standard error unless a sink is set). Takes the log lock.
void Log(const std::string& line);
/// Writes one line; the caller already holds LogLock().
void LogLocked(const std::string& line);
/// Sends log lines to `sink` instead of standard error (empty function: back to standard error).
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace bp
