// Tagged diagnostics of the generator, on stderr (the build shows them).
#pragma once

namespace gen {

void warn(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace gen
