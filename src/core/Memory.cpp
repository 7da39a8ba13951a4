/*
 * Sets glibc malloc's mmap and trim thresholds once, through mallopt.
 */
#include "core/Memory.h"

#include <malloc.h>

namespace core {

void settleAllocator()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

} // namespace core
