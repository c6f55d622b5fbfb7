// Preloaded into the window player by bench/run (LD_PRELOAD): the first SDL_RenderPresent writes
// "bench: first frame presented" straight to stdout, so bench_launch can time process start →
// first frame on screen without anything in the player knowing about it.
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool first = true;
    if (real) real(renderer);
    if (!first) return;
    first = false;
    static const char kLine[] = "bench: first frame presented\n";
    ssize_t ignored = ::write(1, kLine, sizeof kLine - 1);
    (void)ignored;
}
