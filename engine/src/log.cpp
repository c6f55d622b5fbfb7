// The debug log and engine warnings, with sinks for tests and the headless runner.
#include "engine/log.h"
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Formats printf-style messages and hands each finished line to the console and to registered
// callbacks. The text is built first, then the mutex is held just long enough to copy the sink
// list and the console flag, and the writing and the callbacks come after it is released. Both
// lists, both flags and the id counter sit in one shared object behind that one mutex.
struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> log, warn;
    int nextId = 1;
    bool toStdout = true;
    bool toStderr = true;
};

Sinks& sinks() {
    static Sinks* s = new Sinks();  // never destroyed: logging may happen during exit
    return *s;
}

// Returns an empty string when formatting fails. A result of 255 characters fits the stack buffer
// with its terminator; one of 256 takes the second pass. The first pass reads a copy because a
// va_list cannot be walked twice.
std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    // The extra byte is room for the terminator that vsnprintf writes; the resize below trims it.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Copies the sinks under the lock so a sink may add or remove sinks while it runs.
std::vector<LogSink> snapshot(std::vector<std::pair<int, LogSink>>& list) {
    std::vector<LogSink> out;
    out.reserve(list.size());
    for (auto& p : list) out.push_back(p.second);
    return out;
}

// Ids come from one counter for both lists, so a warn sink's id never matches an entry in the log
// list.
int addSink(std::vector<std::pair<int, LogSink>>& list, LogSink sink) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    list.emplace_back(id, std::move(sink));
    return id;
}

// An unknown id changes nothing. A message that copied the list before the removal still calls the
// sink once more.
void removeSink(std::vector<std::pair<int, LogSink>>& list, int id) {
    std::lock_guard<std::mutex> lock(sinks().mutex);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == id) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(i)); return; }
}

}  // namespace

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    Sinks& s = sinks();
    std::vector<LogSink> targets;
    bool toStdout;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        targets = snapshot(s.log);
        toStdout = s.toStdout;
    }
    if (toStdout) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);  // lines must interleave correctly with other output
    }
    // The mutex is free here, so a sink may itself log without deadlock.
    for (auto& sink : targets) sink(line);
}

void warn(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    // A null tag gives "[] " in front of the text.
    std::string line = std::string("[") + (tag ? tag : "") + "] " + text;
    Sinks& s = sinks();
    std::vector<LogSink> targets;
    bool toStderr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        targets = snapshot(s.warn);
        toStderr = s.toStderr;
    }
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    for (auto& sink : targets) sink(line);
}

int addLogSink(LogSink sink) { return addSink(sinks().log, std::move(sink)); }
void removeLogSink(int id) { removeSink(sinks().log, id); }
int addWarnSink(LogSink sink) { return addSink(sinks().warn, std::move(sink)); }
void removeWarnSink(int id) { removeSink(sinks().warn, id); }

void setLogToStdout(bool on) {
    std::lock_guard<std::mutex> lock(sinks().mutex);
    sinks().toStdout = on;
}

void setWarnToStderr(bool on) {
    std::lock_guard<std::mutex> lock(sinks().mutex);
    sinks().toStderr = on;
}

}  // namespace eng
