// libFuzzer entry point for the stored-settings parser (see fuzz_checks.h).
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::checkSettingsFile(data, size);
    return 0;
}
