// A display for tests that open a real window: $DISPLAY when set, otherwise a private Xvfb started
// for the test and stopped after it.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) {
            ready_ = true;
            return;
        }
        const char* xvfb = "/usr/bin/Xvfb";
        if (!exists(xvfb)) {
            why_ = "no DISPLAY and no Xvfb installed";
            return;
        }
        int n = 100 + int(getpid() % 800);
        while (exists(socket(n)) || exists("/tmp/.X" + std::to_string(n) + "-lock")) ++n;
        const std::string display = ":" + std::to_string(n);
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with the test even when the test dies (a sanitizer's abort skips
            // destructors), and keeps none of the test's output pipes open after it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            execl(xvfb, "Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // A loaded machine can take seconds to bring a server up.
        for (int i = 0; i < 200 && !exists(socket(n)); ++i) usleep(50000);
        // Still running: the socket is ours, not that of a server another test started on n.
        if (!exists(socket(n)) || waitpid(pid_, nullptr, WNOHANG) != 0) {
            ADD_FAILURE() << "Xvfb is installed but did not start on " << display;
            why_ = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", display.c_str(), 1);
        ready_ = true;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }

private:
    static bool exists(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
    static std::string socket(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }

    pid_t pid_ = -1;
    bool ready_ = false;
    std::string why_;
};
