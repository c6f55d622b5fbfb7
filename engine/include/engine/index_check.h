// Indexes that fail loudly: a fixed array that names itself, and the stop every bad index of the
// engine's containers comes to. An index outside a container stops the program where it happens,
// naming the container and the index, instead of reading null or writing into the memory beside it
// (which no sanitizer can tell from a good write when the next array lies there). The check stays
// in every build: it costs a compare.
#pragma once
#include <array>
#include <cstddef>

namespace eng {

// Names the container, its size, the bad index and the caller's place on stderr, then aborts.
[[noreturn]] void failIndex(const char* container, std::size_t index, std::size_t size, const char* file,
                            int line);

// N values, all value-initialised (null pointers, zero vectors), and the name a bad index names.
template <class T, std::size_t N>
class FixedArray {
public:
    explicit constexpr FixedArray(const char* name) : name_(name) {}

    T& operator[](std::size_t i) {
        if (i >= N) failIndex(name_, i, N, nullptr, 0);
        return items_[i];
    }
    const T& operator[](std::size_t i) const {
        if (i >= N) failIndex(name_, i, N, nullptr, 0);
        return items_[i];
    }
    static constexpr std::size_t size() { return N; }
    const char* name() const { return name_; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + N; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + N; }

private:
    const char* name_;
    std::array<T, N> items_{};
};

}  // namespace eng
