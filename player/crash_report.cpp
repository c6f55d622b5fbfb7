// Fatal signals and sanitizer deaths, with the handlers that were there before kept and put back.
#include "player/crash_report.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

// Present only when a sanitizer runtime is linked in; it calls back before the report's exit.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kCount = sizeof(kSignals) / sizeof(kSignals[0]);

std::function<void()>& lastWord() {
    static std::function<void()> f;
    return f;
}
struct sigaction g_before[kCount];
bool g_armed = false;
volatile sig_atomic_t g_spoken = 0;

void speak() {
    if (g_spoken) return;
    g_spoken = 1;
    if (lastWord()) lastWord()();
}

void restore() {
    for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &g_before[i], nullptr);
}

void onFatal(int sig, siginfo_t* info, void*) {
    speak();
    restore();
    // A fault comes back when the faulting instruction runs again, now under the old handler
    // (a sanitizer's, which then reports it); a sent signal has to be sent again.
    if (sig == SIGABRT || !info || info->si_code <= 0) raise(sig);
}

void onSanitizerDeath() { speak(); }

// A stack overflow can only be reported from a stack of its own. WebAssembly has no signals (a
// trap is a JavaScript exception, which the page reports), so there is none to make there.
void ensureAltStack() {
#ifndef __EMSCRIPTEN__
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
    static char* area = static_cast<char*>(std::malloc(1 << 16));  // kept for the process's life
    if (!area) return;
    stack_t s{};
    s.ss_sp = area;
    s.ss_size = 1 << 16;
    sigaltstack(&s, nullptr);
#endif
}

}  // namespace

void armCrashReport(std::function<void()> last) {
    lastWord() = std::move(last);
    g_spoken = 0;
    if (g_armed) return;
    ensureAltStack();
    struct sigaction a {};
    a.sa_sigaction = onFatal;
    a.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&a.sa_mask);
    for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &a, &g_before[i]);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
    g_armed = true;
}

void disarmCrashReport() {
    if (!g_armed) return;
    restore();
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    lastWord() = nullptr;
    g_armed = false;
}

void writeAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

void writeAll(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

size_t spellDecimal(uint64_t n, char* out) {
    char reversed[20];
    size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

void writeDecimal(int fd, uint64_t n) {
    char digits[20];
    writeAll(fd, digits, spellDecimal(n, digits));
}
