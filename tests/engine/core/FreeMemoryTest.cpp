#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "engine/core/FreeMemory.h"

namespace {

// By default a freed mapped block raises the allocator's threshold to its size (and the free top
// it keeps to twice that), after which blocks below that size come from the heap and leave holes
// in it over a long run.
TEST(FreeMemoryTest, LargeBlocksStayMappedAfterALargerOneIsFreed) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator's settings are glibc's";
#else
    engine::FreeMemory::KeepLargeBlocksApart();
    // Called through pointers the compiler cannot see through, so no pair is left out.
    void* (*volatile allocate)(std::size_t) = &std::malloc;
    void (*volatile release)(void*) = &std::free;

    release(allocate(16u << 20));
    // Larger than the free top the heap may keep, so the top cannot hold them whatever it holds.
    for (const std::size_t bytes : {engine::FreeMemory::KEPT_TOP_BYTES + engine::FreeMemory::MAPPED_BLOCK_BYTES,
                                    std::size_t{8} << 20}) {
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        void* block = allocate(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_GE(mallinfo2().hblkhd - mappedBefore, bytes) << bytes << " bytes";
        release(block);
        EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << bytes << " bytes, freed";
    }
#endif
}

#if defined(__linux__)
// Resident kB of the mapping that starts at `start`, from /proc/self/smaps.
long ResidentKb(const void* start) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long from = 0, to = 0;
        char dash = 0;
        if (std::sscanf(line.c_str(), "%lx%c%lx", &from, &dash, &to) == 3 && dash == '-') {
            inside = from == reinterpret_cast<unsigned long>(start);
            continue;
        }
        long kb = 0;
        if (inside && std::sscanf(line.c_str(), "Rss: %ld", &kb) == 1) return kb;
    }
    return -1;
}
#endif

// Two private executable mappings of one file: one only read, whose pages go back and read the
// same again, and one whose page was written before it became executable (as a loader patches
// code), which must keep what was written: dropped, it would silently turn back into the file.
TEST(FreeMemoryTest, CodePagesGoBackButWrittenOnesStay) {
#if !defined(__linux__)
    GTEST_SKIP() << "code pages are returned on Linux only";
#else
    constexpr std::size_t PAGES = 4;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("fidgo-code-" + std::to_string(getpid()));
    {
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < PAGES * page; ++i) out.put(static_cast<char>(i % 251));
    }
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    auto* readOnly = static_cast<unsigned char*>(mmap(nullptr, PAGES * page, PROT_READ | PROT_EXEC, MAP_PRIVATE, fd, 0));
    auto* patched = static_cast<unsigned char*>(mmap(nullptr, PAGES * page, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
    close(fd);
    std::filesystem::remove(path);
    if (readOnly == MAP_FAILED || patched == MAP_FAILED) GTEST_SKIP() << "the temporary directory cannot be mapped executable";
    patched[7] = 0xAB;
    ASSERT_EQ(mprotect(patched, PAGES * page, PROT_READ | PROT_EXEC), 0);

    long sum = 0;
    for (std::size_t i = 0; i < PAGES * page; i += page) sum += readOnly[i];
    ASSERT_EQ(ResidentKb(readOnly), static_cast<long>(PAGES * page / 1024));

    engine::FreeMemory::ReturnCodePages();
    EXPECT_EQ(ResidentKb(readOnly), 0) << "the pages only read went back";
    EXPECT_EQ(patched[7], 0xAB) << "the written page kept what was written";
    long again = 0;
    for (std::size_t i = 0; i < PAGES * page; i += page) again += readOnly[i];
    EXPECT_EQ(again, sum) << "read back as they were";
    munmap(readOnly, PAGES * page);
    munmap(patched, PAGES * page);
#endif
}

}  // namespace
