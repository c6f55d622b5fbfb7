// What a crash handler is left with: the recording closed with its last wait and numbers spelled
// out, all without a single allocation (the heap may be what crashed).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "player/crash_report.h"
#include "player/recorder.h"
#include "player/script.h"
#include "engine/files.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Counts every allocation of this test program while asked to. Every plain form of new and
// delete is replaced, so all of them meet malloc and free (a sanitizer then sees matching
// pairs); this program holds nothing but these tests, so nothing else is touched.
namespace {
void* counted(size_t size) {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

// GCC sees malloc behind new and free behind delete and takes them for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

std::string readAll(const std::string& path) {
    std::string text;
    eng::readFile(path, text, 1 << 24);
    return text;
}

// Counts the allocations made while `body` runs.
template <typename F>
int allocationsIn(F body) {
    g_allocations = 0;
    g_counting = true;
    body();
    g_counting = false;
    return g_allocations;
}

TEST(CrashWrite, NumbersAreSpelledInDecimal) {
    const struct {
        uint64_t n;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {302715, "302715"}, {UINT64_MAX, "18446744073709551615"}};
    for (const auto& c : cases) {
        char out[20];
        const size_t size = spellDecimal(c.n, out);
        EXPECT_EQ(std::string(out, size), c.text);
    }
}

// The wait a crash writes is the one a clean finish writes, and closing that way allocates nothing,
// nor does saying the numbers.
TEST(CrashWrite, ACrashClosesTheRecordingAsAFinishWouldWithoutAllocating) {
    char pattern[] = "/tmp/sparklehome-crash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ScriptCommand down;
    down.kind = ScriptCommand::Kind::Down;
    down.at = {10, 20};
    for (uint64_t last : {1ull, 61ull, 121ull, 7777ull, 100000003ull}) {
        SCOPED_TRACE(last);
        Recorder clean, crashed;
        ASSERT_TRUE(clean.open(dir + "/clean.txt", "about"));
        ASSERT_TRUE(crashed.open(dir + "/crashed.txt", "about"));
        clean.input(down, 1);
        crashed.input(down, 1);
        clean.finish(last + 1);
        EXPECT_EQ(allocationsIn([&] { crashed.finishAfterCrash(last + 1); }), 0);
        EXPECT_FALSE(crashed.isOpen());
        EXPECT_EQ(readAll(dir + "/crashed.txt"), readAll(dir + "/clean.txt"));
    }
    const int fd = ::open((dir + "/said.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(allocationsIn([&] {
                  writeAll(fd, "frame ");
                  writeDecimal(fd, 302715);
                  writeAll(fd, "\n", 1);
              }),
              0);
    ::close(fd);
    EXPECT_EQ(readAll(dir + "/said.txt"), "frame 302715\n");
    std::remove((dir + "/clean.txt").c_str());
    std::remove((dir + "/crashed.txt").c_str());
    std::remove((dir + "/said.txt").c_str());
    ::rmdir(dir.c_str());
}

}  // namespace
