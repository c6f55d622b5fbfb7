// The engine's debug log: printf-style lines, written to stdout and to any installed sinks
// (tests capture lines through a sink).
#pragma once
#include <functional>
#include <string>

namespace eng {

// Writes one log line (no trailing newline needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A sink receives every line, without its newline. Returns an id for removeLogSink.
using LogSink = std::function<void(const std::string& line)>;
int addLogSink(LogSink sink);
void removeLogSink(int id);

// Whether lines also go to stdout (on by default).
void setLogToStdout(bool on);

// Engine diagnostics (missing files, bad particle files...) go to stderr as "[tag] text", never
// to stdout, so the game's own lines stay greppable there. Warn sinks receive them too.
void warn(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
int addWarnSink(LogSink sink);
void removeWarnSink(int id);
void setWarnToStderr(bool on);

}  // namespace eng

namespace eng {

// printf into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
