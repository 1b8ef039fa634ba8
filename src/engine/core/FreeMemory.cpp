#include "engine/core/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void FreeMemory::ReturnToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
