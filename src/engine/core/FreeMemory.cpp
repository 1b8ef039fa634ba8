#include "engine/core/FreeMemory.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

std::chrono::steady_clock::time_point s_lastReturn = std::chrono::steady_clock::now();

#if defined(__linux__)
// Whether any page of [start, end) is mapped in, and whether any of those is the process's own
// copy (a private page once written) rather than the file's, from /proc/self/pagemap: per page
// a word whose bit 63 says present and bit 61 says a file's (or shared) page.
struct PageCensus {
    bool present = false;
    bool written = false;
};

PageCensus Census(int pagemap, std::uintptr_t start, std::uintptr_t end, std::size_t page) {
    PageCensus census;
    constexpr std::uint64_t PRESENT = std::uint64_t{1} << 63;
    constexpr std::uint64_t FILE_PAGE = std::uint64_t{1} << 61;
    std::uint64_t words[512];
    for (std::uintptr_t first = start / page, last = end / page; first < last;) {
        const std::size_t count = std::min<std::uintptr_t>(last - first, std::size(words));
        const ssize_t got = pread(pagemap, words, count * sizeof(words[0]), static_cast<off_t>(first * sizeof(words[0])));
        if (got <= 0) return {true, true};  // unknown: left alone
        const std::size_t read = static_cast<std::size_t>(got) / sizeof(words[0]);
        for (std::size_t i = 0; i < read; ++i) {
            if ((words[i] & PRESENT) == 0) continue;
            census.present = true;
            if ((words[i] & FILE_PAGE) == 0) return {true, true};
        }
        first += read;
    }
    return census;
}
#endif

}  // namespace

void FreeMemory::KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(MAPPED_BLOCK_BYTES));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(KEPT_TOP_BYTES));
#endif
}

void FreeMemory::ReturnToSystem() {
    ReturnHeapPages();
    ReturnCodePages();
}

void FreeMemory::ReturnNowAndThen() {
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - s_lastReturn).count() >= RETURN_SECONDS) ReturnHeapPages();
}

void FreeMemory::ReturnHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    s_lastReturn = std::chrono::steady_clock::now();
}

void FreeMemory::ReturnCodePages() {
#if defined(__linux__)
    std::ifstream maps("/proc/self/maps");
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (!maps || pagemap < 0) {
        if (pagemap >= 0) close(pagemap);
        return;
    }
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long start = 0, end = 0, inode = 0;
        char permissions[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %lu", &start, &end, permissions, &inode) != 4) continue;
        // Code read from a file: private, readable and executable, never writable now.
        if (std::string_view(permissions) != "r-xp" || inode == 0 || end <= start) continue;
        const PageCensus census = Census(pagemap, start, end, page);
        // A page once written (as a loader patches code) is the process's own: dropped, it
        // would turn back into the file's. Pages never written are the file's, and the next
        // touch reads them again from the system's file cache.
        if (!census.present || census.written) continue;
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
    close(pagemap);
#endif
}

}  // namespace engine
