// Where actions live. A room left idle stacks hundreds of forever-turns on one pointer, and every
// one is stepped every frame; from the general heap they end up scattered among strings, vectors
// and callbacks, and the frame waits on memory. Here they are carved one after another from blocks
// that hold nothing but actions (an action and the inner one it drives end up side by side), and a
// freed slot goes, by size class, to the next action of its size. Blocks are never given back (the
// game's action count levels off). Once every action is gone (a torn-down stage, a reset director)
// the pool starts again from its first block, so the next actions are laid out in the order they
// are made instead of in the order the last ones happened to be freed. Sanitizer builds use the
// plain heap, so use-after-free and leak reports stay exact.
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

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
    std::mutex lock;  // the main thread makes nearly every action; the lock is almost never contended
    FreeSlot* free[kClasses] = {};
    std::vector<char*> blocks;  // in the order they were first needed
    size_t block = 0;           // the block being carved
    char* bump = nullptr;       // its unused tail
    char* end = nullptr;
    size_t live = 0;            // pooled actions not yet freed

    void carveFrom(size_t b) {
        block = b;
        bump = blocks[b];
        end = bump + kBlockBytes;
    }
    // Every action is gone: forget the free lists and carve from the first block again.
    void restart() {
        for (FreeSlot*& f : free) f = nullptr;
        if (!blocks.empty()) carveFrom(0);
    }
};

// One for the process, never destroyed (actions may be dropped by other statics' destructors).
Pool& pool() {
    static Pool* the = new Pool();
    return *the;
}

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Action::operator new(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    Pool& pl = pool();
    std::lock_guard<std::mutex> hold(pl.lock);
    const std::size_t k = classOf(size);
    ++pl.live;
    if (FreeSlot* slot = pl.free[k]) {
        pl.free[k] = slot->next;
        return slot;
    }
    const std::size_t slotBytes = (k + 1) * kGrain;
    if (pl.bump == nullptr || pl.bump + slotBytes > pl.end) {  // the old tail is left unused
        if (pl.bump == nullptr || pl.block + 1 >= pl.blocks.size())
            pl.blocks.push_back(static_cast<char*>(::operator new(kBlockBytes)));
        pl.carveFrom(pl.bump == nullptr ? pl.blocks.size() - 1 : pl.block + 1);
    }
    void* p = pl.bump;
    pl.bump += slotBytes;
    return p;
}

void Action::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (size > kLargest) return ::operator delete(p);
    Pool& pl = pool();
    std::lock_guard<std::mutex> hold(pl.lock);
    FreeSlot*& head = pl.free[classOf(size)];
    head = new (p) FreeSlot{head};
    if (--pl.live == 0) pl.restart();
}

#else

void* Action::operator new(std::size_t size) { return ::operator new(size); }
void Action::operator delete(void* p, std::size_t) { ::operator delete(p); }

#endif

}  // namespace eng
