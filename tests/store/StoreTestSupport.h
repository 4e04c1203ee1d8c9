#pragma once
// Shared by the store tests: a scratch folder, a log that records its lines, and file helpers.

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace store_test {

namespace fs = std::filesystem;

/// A new empty folder under the temp folder, removed with its contents when the test ends.
class TestFolder {
  public:
    TestFolder() {
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TestFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const fs::path& path() const { return _path; }
    fs::path operator/(const std::string& name) const { return _path / name; }

    /// The names in the folder that start with prefix, sorted.
    std::vector<std::string> namesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_path)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path _path;
};

/// A quiet log that keeps every line for the test to inspect.
class RecordingLog {
  public:
    RecordingLog() {
        log.setEchoToStderr(false);
        log.addSink([this](const engine::LogLine& line) { lines.push_back(line); });
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (const auto& line : lines)
            if (line.level == engine::LogLevel::Error) texts.push_back(line.text);
        return texts;
    }

    engine::Log log;
    std::vector<engine::LogLine> lines;
};

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// A small file system of its own, which needs the right to mount (root on CI).
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& where, const char* size = "2m") : _where(where) {
        fs::create_directory(where);
        _mounted =
            ::mount("tmpfs", where.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
        if (!_mounted) _problem = std::strerror(errno);
    }
    ~SmallDisk() {
        if (_mounted) ::umount2(_where.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return _mounted; }
    const std::string& problem() const { return _problem; }
    /// Makes it a read-only mount, as a disk mounted read-only is.
    bool makeReadOnly() {
        return ::mount("tmpfs", _where.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    /// Fills what room is left with one file.
    void fill() const {
        std::ofstream filler(_where / "filler", std::ios::binary);
        const std::string block(64 << 10, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

  private:
    fs::path _where;
    bool _mounted = false;
    std::string _problem;
};

/// What inChildProcess gives when body threw.
inline constexpr int kChildThrew = 99;

/// Runs body in a child process and gives its exit code, or 100 + the signal that ended it. The
/// child is stopped by SIGALRM after timeLimit seconds, so a hang fails instead of stalling.
inline int inChildProcess(const std::function<int()>& body, unsigned timeLimit = 30) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(timeLimit);
        try {
            ::_exit(body());
        } catch (...) {
            ::_exit(kChildThrew);  // never back into the test runner: it would run on in the child
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

/// What inChildProcess gives when the child cannot give up root's privileges.
inline constexpr int kCannotDropPrivileges = 77;

/// Runs body in a child process as an ordinary user, so that file permissions apply even when
/// the tests run as root (root reads every file). The child works in folder, made writable for it.
inline int asOrdinaryUser(const fs::path& folder, const std::function<int()>& body) {
    fs::permissions(folder, fs::perms::all);
    return inChildProcess([&] {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            return kCannotDropPrivileges;
        return body();
    });
}

}  // namespace store_test
