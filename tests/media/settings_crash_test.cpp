// A child flushing settings in a loop is killed at random moments; the file must always hold a
// whole flush at least as new as the last one the child reported finished.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/settings.h"
#include "test_support.h"

namespace {

[[noreturn]] void flushForever(const std::string& path, int reportFd) {
    eng::Settings& s = eng::Settings::getInstance();
    s.reset();
    s.setFilePath(path);
    for (int i = 1; i < 1000000; ++i) {
        s.setFloat("counter", float(i));
        s.setBool("odd = key\n" + std::to_string(i % 7), i % 2 == 1);
        if (!s.flush()) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

}  // namespace

TEST(SettingsCrash, KillAtAnyMomentLeavesAWholeFile) {
    mediatest::TempDir tmp;
    std::string path = tmp.file("settings.txt");
    std::mt19937 rng(12345);
    int lastReported = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            flushForever(path, fds[1]);
        }
        close(fds[1]);
        usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;
        int value;
        while (read(fds[0], &value, sizeof value) == sizeof value) lastReported = std::max(lastReported, value);
        close(fds[0]);

        std::string text = mediatest::readAll(path);
        if (text.empty() && lastReported == 0) continue;  // killed before its first flush
        std::optional<eng::SettingsMap> parsed = eng::parseSettings(text);
        ASSERT_TRUE(parsed) << "round " << round << ": torn file:\n" << text;
        ASSERT_TRUE(parsed->count("counter"));
        // Each child restarts its count at 1, so compare with this round's reports only.
        EXPECT_GE(parsed->at("counter").f, float(lastReported)) << "round " << round;
        lastReported = 0;
    }
}
