// Intrusive reference counting for everything the scene graph shares: nodes, actions,
// listeners, views. Factories hand out objects already parked in the deferred-release pool,
// so a caller that keeps nothing leaks nothing.
#pragma once
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    // Drops one reference; the object is deleted when none is left and no pool still holds it.
    void release();
    // Hands one reference to the deferred-release pool, which drops it at the end of the frame.
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process; leak tests compare it before and after.
    static int getLiveCount();

protected:
    Ref();

private:
    friend class AutoreleasePool;
    int refCount_ = 1;
    int pooled_ = 0;  // how many times the pool holds this object
};

// Owning pointer: retains on copy / assignment, releases on destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    RefPtr& operator=(T* p) { return *this = RefPtr(p); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* p) const { return p_ == p; }
    bool operator!=(const T* p) const { return p_ != p; }
    void reset() { *this = RefPtr(); }

private:
    T* p_ = nullptr;
};

}  // namespace eng
