#include "engine/core/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void FreeMemory::KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(MAPPED_BLOCK_BYTES));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(KEPT_TOP_BYTES));
#endif
}

void FreeMemory::ReturnToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
