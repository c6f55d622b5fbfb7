// Tagged diagnostics of the generator (see warn.h).
#include "warn.h"

#include <cstdarg>
#include <cstdio>

namespace gen {

void warn(const char* tag, const char* format, ...) {
    std::fprintf(stderr, "[%s] ", tag);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace gen
