// A broken property stops the run at once with the reason, so libFuzzer keeps the input as a crash
// and the replay test fails naming it.
#pragma once
#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(cond, ...)                                                \
    do {                                                                       \
        if (!(cond)) {                                                         \
            std::fprintf(stderr, "fuzz check failed: %s: ", #cond);           \
            std::fprintf(stderr, __VA_ARGS__);                                 \
            std::fprintf(stderr, "\n");                                        \
            std::abort();                                                      \
        }                                                                      \
    } while (0)
