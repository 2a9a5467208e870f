#include "platform/core/LargeBuffer.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this the heap serves better: a huge page would be mostly unused, and the pages of a
// small array are few.
constexpr std::size_t kLargeArray = std::size_t(1) << 20;

} // namespace

LargeBuffer::~LargeBuffer()
{
    Release();
}

void LargeBuffer::Release()
{
    if (mapping_ != nullptr)
        ::munmap(mapping_, mapped_);
    else
        ::operator delete(data_);
    data_ = nullptr;
    mapping_ = nullptr;
    mapped_ = 0;
    capacity_ = 0;
}

void* LargeBuffer::Reserve(std::size_t bytes)
{
    if (bytes <= capacity_ && data_ != nullptr)
        return data_;
    Release();
    if (bytes < kLargeArray) {
        data_ = ::operator new(bytes == 0 ? 1 : bytes);
        capacity_ = bytes;
        return data_;
    }
    // Whole huge pages on a huge-page boundary: the system can back them only so. The mapping
    // takes one huge page more, to find the boundary in it, and gives back what lies outside.
    const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* map = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        ::munmap(map, aligned - start);
    const std::uintptr_t end = start + size + kHugePage;
    if (end > aligned + size)
        ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    mapping_ = reinterpret_cast<void*>(aligned);
    mapped_ = size;
    // A request only: without huge pages (or with them turned off) the ordinary pages serve.
    ::madvise(mapping_, mapped_, MADV_HUGEPAGE);
    data_ = mapping_;
    capacity_ = size;
    return data_;
}

} // namespace platform
