// Reference counting and the deferred-release pool.
#include "engine/ref.h"
#include <atomic>
#include "engine/autorelease_pool.h"
#include "engine/log.h"

namespace eng {

namespace {
std::atomic<int> g_live{0};
}

Ref::Ref() { g_live.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { g_live.fetch_sub(1, std::memory_order_relaxed); }

int Ref::getLiveCount() { return g_live.load(std::memory_order_relaxed); }

void Ref::release() {
    if (refCount_ <= 0) {
        warn("ref", "release of an object with no reference left");
        return;
    }
    --refCount_;
    if (refCount_ == 0 && pooled_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ++pooled_;
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed: nodes outlive statics
    return *pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* r : batch) {
        --r->pooled_;
        // An object released to zero while pooled waited for us to delete it.
        if (r->refCount_ == 0) {
            if (r->pooled_ == 0) delete r;
            continue;
        }
        r->release();
    }
}

void AutoreleasePool::drainAll() {
    for (int guard = 0; guard < 64 && !objects_.empty(); ++guard) drain();
}

}  // namespace eng
