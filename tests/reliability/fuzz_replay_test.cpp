// Every committed fuzz input (the seed corpus and each crash the fuzzers ever found) run through
// the fuzzers' own checks in the ordinary build, so a parser change that brings an old crash back
// fails here without clang or libFuzzer. A broken check aborts naming the property (fuzz_fail.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"

#ifndef SPARKLE_FUZZ_DIR
#error "SPARKLE_FUZZ_DIR names the fuzz folder of the source tree"
#endif

namespace {

namespace fs = std::filesystem;

// The bytes of every file under fuzz/corpus/<kind> and fuzz/regressions/<kind>.
std::vector<std::pair<std::string, std::string>> inputs(const std::string& kind) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* group : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(SPARKLE_FUZZ_DIR) / group / kind;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out.emplace_back(e.path().string(), bytes.str());
        }
    }
    return out;
}

struct Replay {
    const char* kind;
    void (*check)(const uint8_t*, size_t);
    size_t minimumSeeds;  // the committed seed corpus; fewer means the folder went missing
};

void PrintTo(const Replay& r, std::ostream* os) { *os << r.kind; }

class FuzzReplay : public testing::TestWithParam<Replay> {};

TEST_P(FuzzReplay, EveryCommittedInputPassesTheFuzzChecks) {
    const Replay& r = GetParam();
    const auto files = inputs(r.kind);
    ASSERT_GE(files.size(), r.minimumSeeds) << "inputs of " << r.kind << " under " << SPARKLE_FUZZ_DIR;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        r.check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Parsers, FuzzReplay,
                         testing::Values(Replay{"particles", fuzz::checkParticleFile, 5},
                                         Replay{"settings", fuzz::checkSettingsFile, 4}),
                         [](const testing::TestParamInfo<Replay>& i) { return std::string(i.param.kind); });

}  // namespace
