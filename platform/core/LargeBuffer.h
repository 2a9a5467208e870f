#pragma once
// Memory for a large working array that a computation fills and reuses (megabytes: the factors
// of a big system). A process that starts, computes once and ends pays for such an array mostly
// in page faults, one for every 4 KB it first touches; this buffer takes it from the system in
// huge pages where the system grants them (2 MB each), and in ordinary pages otherwise.
//
// The content is not kept when the buffer grows, and never cleared: the caller writes every
// element before it reads it.

#include <cstddef>

namespace platform {

class LargeBuffer {
public:
    LargeBuffer() = default;
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    // Room for at least `bytes` (aligned for any type), kept as it is when it already has that
    // much. Throws std::bad_alloc when the system refuses the memory.
    void* Reserve(std::size_t bytes);
    std::size_t Capacity() const { return capacity_; }

private:
    void Release();

    void* data_ = nullptr;
    std::size_t capacity_ = 0;
    void* mapping_ = nullptr;  // the pages mapped for it, when they are the system's own
    std::size_t mapped_ = 0;
};

} // namespace platform
