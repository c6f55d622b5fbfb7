// The stop of a bad index: one line on stderr, then abort (a sanitizer or a debugger shows the stack).
#include "engine/index_check.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

void failIndex(const char* container, std::size_t index, std::size_t size, const char* file, int line) {
    if (file) {
        std::fprintf(stderr, "sparklehome: %s:%d: %s of %zu has no index %zu\n", file, line, container, size, index);
    } else {
        std::fprintf(stderr, "sparklehome: %s[%zu] has no index %zu\n", container, size, index);
    }
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
