// One last word before the process dies of a fault: a run that crashes says what it needs to be
// replayed (its seed, how far it got) and gets its recording onto the disk first.
#pragma once
#include <functional>

// Runs `last` once when the process is about to die of SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT,
// or of a sanitizer's report; then the process dies the way it would have (a sanitizer still
// prints its report). Replaces any earlier `last`.
void armCrashReport(std::function<void()> last);
// Nothing runs any more; the signals go back to what they did before.
void disarmCrashReport();
