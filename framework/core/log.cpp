/*
 * Sends log lines to a replaceable sink, or to stderr when none is set; Log and SetLogSink hold
 * one mutex, so no line is written while the sink is being replaced.
 */
#include "framework/core/log.h"

#include <cstdio>

namespace bp {

namespace {
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

std::mutex& LogLock() {
    static std::mutex lock;
    return lock;
}

void LogLocked(const std::string& line) {
    if (Sink())
        Sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void Log(const std::string& line) {
    std::lock_guard<std::mutex> guard(LogLock());
    LogLocked(line);
}

void SetLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> guard(LogLock());
    Sink() = std::move(sink);
}

}  // namespace bp
