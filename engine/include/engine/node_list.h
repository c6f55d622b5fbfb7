// An ordered vector that keeps its nodes alive: every entry is retained while it is in the
// list and released when erased or when the list dies. Scenes keep their node collections here.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/index_check.h"

namespace eng {

template <typename T>
class NodeList {
public:
    NodeList() = default;
    NodeList(const NodeList& o) : items_(o.items_) { retainAll(); }
    NodeList& operator=(const NodeList& o) {
        if (this == &o) return *this;
        NodeList copy(o);
        std::swap(items_, copy.items_);
        return *this;
    }
    ~NodeList() { clear(); }

    // A null entry is kept as an empty slot, so lists that share their index stay in step
    // when one of their nodes could not be made.
    void pushBack(T* item) {
        if (item) item->retain();
        items_.push_back(item);
    }
    // A bad index stops the program, naming the caller's file and line.
    T* at(size_t i, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const {
        if (i >= items_.size()) failIndex("NodeList", i, items_.size(), file, line);
        return items_[i];
    }
    T* operator[](size_t i) const { return at(i); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* item) const {
        for (T* p : items_) if (p == item) return true;
        return false;
    }
    // Removes the first occurrence of item.
    void eraseObject(T* item) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) { erase(i); return; }
    }
    void erase(size_t i) {
        if (i >= items_.size()) return;
        T* p = items_[i];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        if (p) p->release();
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* p : old)
            if (p) p->release();
    }

    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    void retainAll() {
        for (T* p : items_)
            if (p) p->retain();
    }
    std::vector<T*> items_;
};

}  // namespace eng
