#pragma once
// Large arrays backed by huge pages. The first touch of a large new array takes one page
// fault per 4 KiB, which on virtual machines costs more than filling the array. With
// Linux transparent huge pages in "madvise" mode, advising the range before it is touched
// lets the kernel fault it in 2 MiB at a time. Elsewhere, and for small arrays, nothing
// changes. Header-only, below every library of the layer, so that each can use it.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace lodsdk {

// Arrays smaller than this are left to the allocator as they are.
inline constexpr std::size_t kHugePageMinBytes = std::size_t{4} << 20;

// Advises the whole pages inside [data, data + bytes) to be backed by huge pages.
inline void AdviseHugePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!data || bytes < kHugePageMinBytes) return;
    static const std::uintptr_t kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (kPage == 0 || (kPage & (kPage - 1)) != 0) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kPage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Reserves room for `count` items; new storage is advised before anything touches it,
// so call this on an empty vector that is about to be filled.
template <class T>
void ReserveLarge(std::vector<T>& items, std::size_t count) {
    if (count <= items.capacity()) return;
    items.reserve(count);
    if constexpr (!std::is_same_v<T, bool>) AdviseHugePages(items.data(), count * sizeof(T));
}

}  // namespace lodsdk
