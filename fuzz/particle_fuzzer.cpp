// libFuzzer entry point for the particle file parser (see fuzz_checks.h).
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::checkParticleFile(data, size);
    return 0;
}
