#include "FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ where it is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace odds {

void ReturnFreedMemory() noexcept
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void LimitAllocatorArenas() noexcept
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace odds
