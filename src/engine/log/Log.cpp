/*
 * Sends each line to stderr and a file when these are on, then to a bounded history, and last to
 * the registered sinks. A sink therefore already finds the line in the history.
 */
#include "platform/Log.h"

#include <algorithm>

namespace engine {

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

Log::~Log() {
    if (_file) std::fclose(_file);
}

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (_echo || _file) {
        const std::string name(levelName(level));
        std::string formatted = "[" + name + "] " + line.text + "\n";
        if (_echo) std::fputs(formatted.c_str(), stderr);
        if (_file) {
            std::fputs(formatted.c_str(), _file);
            // Flushed per line, so the file is up to date even if the program crashes.
            std::fflush(_file);
        }
    }
    _recent.push_back(line);
    if (_recent.size() > kRecentLines) _recent.pop_front();
    // A sink may remove itself while being called: iterate over a copy.
    auto sinks = _sinks;
    // A sink removed by another during this loop still receives the current line.
    for (auto& entry : sinks) entry.sink(line);
}

int Log::addSink(Sink sink) {
    _sinks.push_back({_nextSinkId, std::move(sink)});
    return _nextSinkId++;
}

void Log::removeSink(int id) {
    std::erase_if(_sinks, [id](const SinkEntry& e) { return e.id == id; });
}

// The new file is opened before the old one is closed, so a failure leaves the current log file in
// use.
bool Log::openFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        error("cannot open log file " + path);
        return false;
    }
    if (_file) std::fclose(_file);
    _file = file;
    return true;
}

}  // namespace engine
