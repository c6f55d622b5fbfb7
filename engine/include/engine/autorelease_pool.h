// The deferred-release pool: objects handed to it lose one reference when it is drained,
// which the director does at the end of every frame.
#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    // Drains until nothing is left (teardown).
    void drainAll();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace eng
