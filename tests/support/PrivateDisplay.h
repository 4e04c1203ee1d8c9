#pragma once
// An Xvfb server on a display it picks itself (-displayfd), stopped with the object, for tests
// that open real windows.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

class PrivateDisplay {
  public:
    PrivateDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Read the whole line: closing the pipe before Xvfb has written its newline kills it.
        std::string number;
        char c = 0;
        while (_pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) {
            const std::string digits = std::to_string(std::strtol(number.c_str(), nullptr, 10));
            _display = ":" + digits;
        }
    }
    ~PrivateDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    /// The display's name (":N"), empty when Xvfb did not start.
    const std::string& name() const { return _display; }

  private:
    pid_t _pid = -1;
    std::string _display;
};

}  // namespace testing_support
