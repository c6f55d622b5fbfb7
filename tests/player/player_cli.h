// Running the sparklehome program from a test as a person or CI runs it: a private folder and
// HOME for each test, the program's exit status, stdout and stderr.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

#ifndef SPARKLEHOME_BIN
#error "SPARKLEHOME_BIN must name the player binary"
#endif

namespace fs = std::filesystem;

// Starts a program as a child process and gathers what it leaves behind. SetUp makes the folder
// and home first; then headless() adds its arguments and calls player(), which puts the binary in
// front and calls runProgram(). There the child's output goes to two files in the test's folder,
// which are read back once it has ended. Each run overwrites those files, so a test runs one
// program at a time and keeps the Outcome.
struct Outcome {
    int status = -1;
    std::string out, err;
    // A last line without a newline still counts, and empty output gives no lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
};

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class PlayerCli : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_FALSE(tmp_.path().empty());
        dir_ = tmp_.path();
        home_ = dir_ / "home";
        fs::create_directories(home_);
    }

    fs::path path(const std::string& name) const { return dir_ / name; }

    // Runs `program args` with a private HOME and no XDG folders, so anything written outside
    // --data shows up under home. `env` entries are set ("" removes the variable).
    Outcome runProgram(const std::vector<std::string>& command, const std::map<std::string, std::string>& env = {}) {
        const fs::path outPath = dir_ / "stdout", errPath = dir_ / "stderr";
        pid_t pid = fork();
        if (pid == 0) {
            setenv("HOME", home_.c_str(), 1);
            // Cleared before env is applied, so a test can still set one of these itself.
            for (const char* v : {"XDG_DATA_HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"}) unsetenv(v);
            for (const auto& [k, v] : env) {
                if (v.empty()) unsetenv(k.c_str());
                else setenv(k.c_str(), v.c_str(), 1);
            }
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv;
            // execvp wants non-const pointers but does not change the text; command outlives the
            // call, so they stay valid.
            for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            // Reached only if execvp failed. _exit skips the exit handlers and buffered output
            // copied from the test process; 127 is what a shell reports for a command it can't
            // find.
            _exit(127);
        }
        Outcome r;
        int status = 0;
        // The files are complete only after the child has ended, so the wait comes before reading.
        waitpid(pid, &status, 0);
        // Death by a signal is reported as a shell does: signal 11 gives 139.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readAll(outPath);
        r.err = readAll(errPath);
        return r;
    }

    Outcome player(std::vector<std::string> args, const std::map<std::string, std::string>& env = {}) {
        args.insert(args.begin(), SPARKLEHOME_BIN);
        return runProgram(args, env);
    }

    // A headless run with its own data folder.
    Outcome headless(std::vector<std::string> args, const std::string& data = "data") {
        // Goes in front of the test's own arguments; player() then puts the binary before these.
        args.insert(args.begin(), {"--headless", "--data", path(data).string()});
        return player(args);
    }

    TempFolder tmp_{"sparklehome-cli"};
    fs::path dir_, home_;
};

inline bool hasLine(const Outcome& r, const std::string& line) {
    for (const std::string& l : r.lines())
        if (l == line) return true;
    return false;
}

