// One last word before the process dies of a fault: a run that crashes says what it needs to be
// replayed (its seed, how far it got) and gets its recording onto the disk first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// Runs `last` once when the process is about to die of SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT,
// or of a sanitizer's report; then the process dies the way it would have (a sanitizer still
// prints its report). Replaces any earlier `last`.
void armCrashReport(std::function<void()> last);
// Nothing runs any more; the signals go back to what they did before.
void disarmCrashReport();

// What `last` may use to speak: write(2) on text made before the crash, and numbers spelled here.
// Neither allocates, formats through stdio nor takes a lock.
void writeAll(int fd, const char* text, size_t size);
void writeAll(int fd, const char* text);
void writeDecimal(int fd, uint64_t n);
// n in decimal into `out`, which has room for 20 digits; returns how many were written.
size_t spellDecimal(uint64_t n, char* out);
