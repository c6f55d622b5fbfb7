// bench_launch: runs a program several times and reports, as medians over the runs, the time from
// just before the process is started to the first stdout line containing a marker, the time to its
// exit, and its peak resident set. With --evict DIR the files under DIR are pushed out of the
// kernel's file cache before every run (a cold start). Lines containing --echo TEXT are passed on.
// A run counts as failed when its exit status is not --status N (default 0).
//
//   bench_launch [--runs N] [--evict DIR] [--marker TEXT] [--echo TEXT] [--status N] -- program args...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/game/asset_files.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double markerMs = -1, exitMs = 0, peakMb = 0;
    int status = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// One run of argv; stdout is read line by line as it comes, stderr is dropped.
Run runOnce(char** argv, const std::string& marker, const std::string& echo) {
    Run r;
    int out[2];
    if (::pipe(out) != 0) return r;
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 2);
        ::close(out[0]);
        ::close(out[1]);
        ::execvp(argv[0], argv);
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* in = ::fdopen(out[0], "r");
    char line[4096];
    while (in && std::fgets(line, sizeof line, in)) {
        if (r.markerMs < 0 && !marker.empty() && std::strstr(line, marker.c_str())) r.markerMs = msSince(t0);
        if (!echo.empty() && std::strstr(line, echo.c_str())) std::fputs(line, stdout);
    }
    if (in) std::fclose(in);
    struct rusage usage {};
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
    r.exitMs = msSince(t0);
    r.peakMb = double(usage.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5, expected = 0;
    std::string evict, marker, echo;
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") { ++i; break; }
        if (i + 1 >= argc) break;
        if (a == "--runs") runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--evict") evict = argv[++i];
        else if (a == "--marker") marker = argv[++i];
        else if (a == "--echo") echo = argv[++i];
        else if (a == "--status") expected = std::atoi(argv[++i]);
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: bench_launch [--runs N] [--evict DIR] [--marker TEXT] [--echo TEXT] [--status N] -- program args...\n");
        return 2;
    }
    std::vector<double> markers, exits, peaks;
    int failed = 0;
    for (int k = 0; k < runs; ++k) {
        if (!evict.empty()) benchgame::evictAssetFiles(evict);
        Run r = runOnce(argv + i, marker, k == 0 ? echo : std::string());
        if (r.status != expected) ++failed;
        if (r.markerMs >= 0) markers.push_back(r.markerMs);
        exits.push_back(r.exitMs);
        peaks.push_back(r.peakMb);
    }
    std::printf("runs=%d failed=%d marker_ms=%.1f exit_ms=%.1f peak_rss_mb=%.1f\n", runs, failed, median(markers),
                median(exits), median(peaks));
    return failed ? 1 : 0;
}
