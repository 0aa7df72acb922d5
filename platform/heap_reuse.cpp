#include "platform/heap_reuse.h"

#include <climits>
#include <malloc.h>

void keepFreedHeapForReuse()
{
    // Blocks up to 32 MB (the largest the library allows) come from the heap instead of their own mapping, and the heap's free top
    // is returned to the system only beyond kKeptFreeBytes. Fixing both also stops the library's
    // own adjustment of the thresholds.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeBytes));
}
