#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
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
    for (const std::size_t bytes : {2 * engine::FreeMemory::MAPPED_BLOCK_BYTES, std::size_t{1} << 20, std::size_t{8} << 20}) {
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        void* block = allocate(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_GE(mallinfo2().hblkhd - mappedBefore, bytes) << bytes << " bytes";
        release(block);
        EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << bytes << " bytes, freed";
    }
#endif
}

}  // namespace
