#pragma once
// The engine's log: information, warning and error lines. Lines go to every sink
// (stderr, the --log file, a test's capture) and the last ones are kept for the state dump.

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// "info", "warning" or "error".
std::string_view levelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;
    static constexpr std::size_t kRecentLines = 200;  // kept for the state dump

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// Adds a sink that receives every later line; returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

    /// Echo lines to stderr as "[level] text" (on by default).
    void setEchoToStderr(bool echo) { _echo = echo; }
    /// Appends every later line to the file at path; false (and an error line) when it cannot be
    /// opened.
    bool openFile(const std::string& path);

    /// The last kRecentLines lines, oldest first.
    const std::deque<LogLine>& recent() const { return _recent; }

  private:
    struct SinkEntry {
        int id;
        Sink sink;
    };
    std::vector<SinkEntry> _sinks;
    int _nextSinkId = 1;
    std::deque<LogLine> _recent;
    bool _echo = true;
    std::FILE* _file = nullptr;
};

}  // namespace engine
