// Stored settings under kill -9. A child process plays the game's part: it starts, loads the
// settings file, then changes every value and flushes, over and over, reporting each finished
// flush. The parent kills it at a random moment, then checks what a restarted game would find:
// a file that parses, holding one whole flush, the last one finished (or the one that finished
// just as the kill came). Now and then the parent damages the file before the next start; the
// child must then set it aside as "<file>.corrupt" and start from the defaults.
//
//   settings_kill_test [--rounds N] [--seed S] [--max-delay-us U] [--verbose]
//
// Exits 0 when every round holds, 1 naming the first round that did not.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/settings.h"

namespace {

// Enough keys that a flush is more than a few bytes, some of them awkward to store.
constexpr int kPadKeys = 40;
const char* const kOddKey = "odd = key\n\xE2\x98\x83";

// Every value of flush number i; 0 is what a fresh game reads (all defaults).
struct Expected {
    float counter, half;
    bool parity, odd;
};
Expected expectedFor(int i) { return {float(i), float(i) * 0.5f, i % 2 == 1, i % 3 == 0}; }
float padValue(int i, int k) { return i == 0 ? -1.f : float(i) + float(k) / 64.f; }
std::string padKey(int k) { return "pad." + std::to_string(k); }

void store(eng::Settings& s, int i) {
    const Expected e = expectedFor(i);
    s.setFloat("counter", e.counter);
    s.setFloat("half", e.half);
    s.setBool("parity", e.parity);
    s.setBool(kOddKey, e.odd);
    for (int k = 0; k < kPadKeys; ++k) s.setFloat(padKey(k), padValue(i, k));
}

// Whether every stored value belongs to flush number i (a file mixing two flushes fails).
bool holdsFlush(const eng::SettingsMap& m, int i) {
    auto f = [&](const std::string& key) -> std::optional<float> {
        auto it = m.find(key);
        if (it == m.end() || !it->second.isFloat) return std::nullopt;
        return it->second.f;
    };
    auto b = [&](const std::string& key) -> std::optional<bool> {
        auto it = m.find(key);
        if (it == m.end() || it->second.isFloat) return std::nullopt;
        return it->second.b;
    };
    const Expected e = expectedFor(i);
    if (m.size() != size_t(4 + kPadKeys)) return false;
    if (f("counter") != e.counter || f("half") != e.half || b("parity") != e.parity || b(kOddKey) != e.odd)
        return false;
    for (int k = 0; k < kPadKeys; ++k)
        if (f(padKey(k)) != padValue(i, k)) return false;
    return true;
}

// The game's side: load (reporting what it found), then flush forever.
[[noreturn]] void runChild(const std::string& path) {
    eng::Settings& s = eng::Settings::getInstance();
    s.setFilePath(path);
    const int start = int(s.getFloat("counter", 0.f));
    // What the child sees through the normal getters must be one whole flush, or all defaults.
    const Expected e = expectedFor(start);
    bool whole = s.getFloat("half", -7.f) == (start ? e.half : -7.f) &&
                 s.getBool("parity", true) == (start ? e.parity : true) &&
                 s.getBool(kOddKey, true) == (start ? e.odd : true);
    for (int k = 0; k < kPadKeys; ++k) whole = whole && s.getFloat(padKey(k), -1.f) == padValue(start, k);
    std::printf("start %d %d\n", start, whole ? 1 : 0);
    std::fflush(stdout);
    for (int i = start + 1;; ++i) {
        store(s, i);
        if (!s.flush()) _exit(3);
        std::printf("done %d\n", i);
        std::fflush(stdout);
    }
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Damage the parser must refuse, each as a game could meet it on a real device.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good, std::mt19937& rng)> apply;
};
const Damage kDamages[] = {
    {"cut short", [](const std::string& g, std::mt19937& r) { return g.substr(0, r() % g.size()); }},
    {"empty", [](const std::string&, std::mt19937&) { return std::string(); }},
    {"garbage",
     [](const std::string& g, std::mt19937& r) {
         std::string s(g.size(), '\0');
         for (char& c : s) c = char(r());
         return s;
     }},
    {"junk after the end", [](const std::string& g, std::mt19937&) { return g + "b extra 1\n"; }},
    {"bad header",
     [](const std::string& g, std::mt19937& r) {
         std::string s = g;
         s[r() % g.find('\n')] ^= 0x20;
         return s;
     }},
};

struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's stdout
    std::string pending;
};

Child spawn(const std::string& self, const std::string& path, const std::string& errLog) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    Child c;
    c.pid = fork();
    if (c.pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (c.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        int err = open(errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(self.c_str(), self.c_str(), "--child", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Reads one whole line from the child, waiting at most timeoutMs; nullopt if none came.
std::optional<std::string> readLine(Child& c, int timeoutMs) {
    while (true) {
        size_t nl = c.pending.find('\n');
        if (nl != std::string::npos) {
            std::string line = c.pending.substr(0, nl);
            c.pending.erase(0, nl + 1);
            return line;
        }
        pollfd p{c.out, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
        char buf[4096];
        ssize_t n = read(c.out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        c.pending.append(buf, size_t(n));
    }
}

struct Options {
    int rounds = 100;
    unsigned seed = 1;
    int maxDelayUs = 20000;
    bool verbose = false;
};

struct Tally {
    long flushes = 0;
    int midFlush = 0;      // the kill left a temporary file: it landed inside a flush
    int afterRename = 0;   // the file held a flush its child never got to report
    int damaged = 0;
};

unsigned gSeed = 0;  // named in every failure, so the same kills can be replayed

int fail(int round, const std::string& why) {
    std::fprintf(stderr, "settings_kill: seed %u, round %d: %s\n", gSeed, round, why.c_str());
    return 1;
}

int runParent(const std::string& self, const Options& o) {
    std::string base = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string pattern = base + "/sparkle-kill-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    const std::string path = dir + "/settings.txt";
    const std::string errLog = dir + "/child-stderr.txt";
    std::mt19937 rng(o.seed);
    gSeed = o.seed;
    Tally tally;
    int onDisk = 0;  // the flush the file holds now; 0 when there is no file yet
    int code = 0;

    for (int round = 1; round <= o.rounds && code == 0; ++round) {
        std::optional<std::string> damagedBytes;
        // Every tenth round the next start meets a damaged file.
        if (round % 10 == 0 && onDisk > 0) {
            const Damage& d = kDamages[(round / 10) % std::size(kDamages)];
            damagedBytes = d.apply(*readFile(path), rng);
            writeFile(path, *damagedBytes);
            std::filesystem::remove(path + ".corrupt");
            ++tally.damaged;
            if (o.verbose) std::printf("round %d: damaged the file (%s)\n", round, d.name);
        }

        Child c = spawn(self, path, errLog);
        std::optional<std::string> first = readLine(c, 20000);
        int start = -1, whole = 0;
        if (!first || std::sscanf(first->c_str(), "start %d %d", &start, &whole) != 2) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, nullptr, 0);
            return fail(round, "the child did not start (see " + errLog + ")");
        }
        const int expectedStart = damagedBytes ? 0 : onDisk;
        if (start != expectedStart) code = fail(round, "the game started from flush " + std::to_string(start) +
                                                           ", the file held " + std::to_string(expectedStart));
        else if (!whole) code = fail(round, "the game loaded values of different flushes");
        if (damagedBytes && code == 0) {
            if (readFile(path + ".corrupt") != damagedBytes) code = fail(round, "the damaged file was not set aside");
        }

        // A quarter of the kills land right after start-up, the rest anywhere in the flush loop.
        const int limit = rng() % 4 == 0 ? std::min(500, o.maxDelayUs) : o.maxDelayUs;
        usleep(useconds_t(std::uniform_int_distribution<int>(0, limit)(rng)));
        kill(c.pid, SIGKILL);
        int status = 0;
        waitpid(c.pid, &status, 0);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            code = fail(round, "the child ended by itself (status " + std::to_string(status) + ")");
        int reported = start;
        while (std::optional<std::string> line = readLine(c, 1000)) {
            int n = 0;
            if (std::sscanf(line->c_str(), "done %d", &n) == 1) {
                reported = n;
                ++tally.flushes;
            }
        }
        close(c.out);
        if (code) break;

        // The temporary file is the child's own: left behind, it was caught in the middle of a flush.
        const std::string childTmp = path + ".tmp-" + std::to_string(static_cast<long>(c.pid));
        if (std::filesystem::exists(childTmp)) ++tally.midFlush;
        std::filesystem::remove(childTmp);
        std::optional<std::string> text = readFile(path);
        if (!text) {
            if (reported > 0) code = fail(round, "the file is gone after flush " + std::to_string(reported));
            onDisk = 0;
            continue;
        }
        std::optional<eng::SettingsMap> parsed = eng::parseSettings(*text);
        if (!parsed) {
            code = fail(round, "the file does not parse after the kill:\n" + *text);
            break;
        }
        int held = -1;
        for (int i : {reported, reported + 1})
            if (holdsFlush(*parsed, i)) held = i;
        if (held < 0) {
            code = fail(round, "the file does not hold flush " + std::to_string(reported) + " (the last finished) nor " +
                                   std::to_string(reported + 1) + ":\n" + *text);
            break;
        }
        if (held == reported + 1) ++tally.afterRename;
        onDisk = held;
        if (o.verbose) std::printf("round %d: started at %d, killed after %d, file holds %d\n", round, start, reported, held);
    }

    if (code == 0) {
        std::printf("settings_kill: seed %u, %d rounds, %ld flushes, %d kills inside a flush, %d after the rename, "
                    "%d damaged files set aside: every file whole\n",
                    o.seed, o.rounds, tally.flushes, tally.midFlush, tally.afterRename, tally.damaged);
        std::filesystem::remove_all(dir);
    } else {
        std::fprintf(stderr, "settings_kill: files kept in %s\n", dir.c_str());
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "settings_kill: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--child") runChild(next());
        else if (a == "--rounds") o.rounds = std::atoi(next());
        else if (a == "--seed") o.seed = unsigned(std::strtoul(next(), nullptr, 10));
        else if (a == "--max-delay-us") o.maxDelayUs = std::atoi(next());
        else if (a == "--verbose") o.verbose = true;
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--seed S] [--max-delay-us U] [--verbose]\n", argv[0]);
            return 2;
        }
    }
    if (o.rounds < 1 || o.maxDelayUs < 0) {
        std::fprintf(stderr, "settings_kill: --rounds must be at least 1 and --max-delay-us not negative\n");
        return 2;
    }
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        std::perror("readlink /proc/self/exe");
        return 1;
    }
    self[n] = '\0';
    return runParent(self, o);
}
