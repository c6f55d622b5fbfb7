// SDL's memory functions with a lead of mapped memory before every large block.
//
// SDL 2.26's software renderer, drawing a turned picture, reads texels from the row just above a
// texture's first row (SDL_SW_BlitTriangle's edge pixels). Inside a heap that row is somebody
// else's bytes and is never shown; but a big texture is a mapping of its own, and when the pages
// below it are unmapped (a picture freed just before, as when a sharp twin replaces its plain
// picture) that read is a segmentation fault. Every block SDL asks for from 64 KB up gets 64 KB
// before it, more than a row of the widest picture the loader takes (8192 pixels, 32 KB).
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__
// The page draws through WebGL, never with the software renderer: its heap keeps SDL's functions.
const bool installed = true;
#else
constexpr size_t kLargeBlock = size_t(64) << 10;
constexpr size_t kLead = size_t(64) << 10;

// Just before the pointer SDL gets: how far the block really starts before it, and its size.
struct Head {
    size_t lead, size;
};
static_assert(sizeof(Head) == 16, "the pointer SDL gets keeps malloc's 16-byte alignment");

size_t leadFor(size_t size) { return size >= kLargeBlock ? kLead : sizeof(Head); }

void* placed(void* raw, size_t lead, size_t size) {
    if (!raw) return nullptr;
    char* p = static_cast<char*>(raw) + lead;
    Head* head = reinterpret_cast<Head*>(p) - 1;
    head->lead = lead;
    head->size = size;
    return p;
}

Head* headOf(void* p) { return reinterpret_cast<Head*>(p) - 1; }

void* leadMalloc(size_t size) {
    const size_t lead = leadFor(size);
    return placed(std::malloc(lead + size), lead, size);
}

void* leadCalloc(size_t count, size_t each) {
    if (each && count > (SIZE_MAX - kLead) / each) return nullptr;
    const size_t size = count * each, lead = leadFor(size);
    return placed(std::calloc(1, lead + size), lead, size);
}

void leadFree(void* p) {
    if (!p) return;
    std::free(static_cast<char*>(p) - headOf(p)->lead);
}

void* leadRealloc(void* p, size_t size) {
    if (!p) return leadMalloc(size);
    const Head old = *headOf(p);
    if (leadFor(size) == old.lead) return placed(std::realloc(static_cast<char*>(p) - old.lead, old.lead + size), old.lead, size);
    void* moved = leadMalloc(size);
    if (!moved) return nullptr;
    std::memcpy(moved, p, old.size < size ? old.size : size);
    leadFree(p);
    return moved;
}

// Before main, so no block SDL hands out was made by another allocator.
const bool installed = SDL_SetMemoryFunctions(leadMalloc, leadCalloc, leadRealloc, leadFree) == 0;
#endif

}  // namespace

bool sdlMemoryHasLeads() { return installed; }

}  // namespace eng
