// Where actions live. A room left idle stacks hundreds of forever-turns on one pointer, and every
// one is stepped every frame; from the general heap they end up scattered among strings, vectors
// and callbacks, and the frame waits on memory. Here they are carved one after another from blocks
// that hold nothing but actions (an action and the inner one it drives end up side by side), and a
// freed slot goes, by size class, to the next action of its size. Blocks are
// never given back (the game's action count levels off). Sanitizer builds use the plain heap, so
// use-after-free and leak reports stay exact.
#include <cstddef>
#include <new>

#include "engine/action.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ENG_PLAIN_ACTION_HEAP 1
#endif

namespace eng {

#ifndef ENG_PLAIN_ACTION_HEAP
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 256;  // bigger actions (none today) take the plain heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct Pool {
    FreeSlot* free[kClasses] = {};
    char* bump = nullptr;  // the unused tail of the newest block
    char* end = nullptr;
};

// Per thread, so no lock: actions are made and dropped on the main thread, and a slot freed on
// another thread simply joins that thread's lists. Never destroyed, like the blocks.
Pool& pool() {
    thread_local Pool* mine = new Pool();
    return *mine;
}

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Action::operator new(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    Pool& pl = pool();
    const std::size_t k = classOf(size);
    if (FreeSlot* slot = pl.free[k]) {
        pl.free[k] = slot->next;
        return slot;
    }
    const std::size_t slotBytes = (k + 1) * kGrain;
    if (pl.bump == nullptr || pl.bump + slotBytes > pl.end) {
        pl.bump = static_cast<char*>(::operator new(kBlockBytes));  // the old tail is left unused
        pl.end = pl.bump + kBlockBytes;
    }
    void* p = pl.bump;
    pl.bump += slotBytes;
    return p;
}

void Action::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (size > kLargest) return ::operator delete(p);
    FreeSlot*& head = pool().free[classOf(size)];
    head = new (p) FreeSlot{head};
}

#else

void* Action::operator new(std::size_t size) { return ::operator new(size); }
void Action::operator delete(void* p, std::size_t) { ::operator delete(p); }

#endif

}  // namespace eng
