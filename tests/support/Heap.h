// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test's own process's heap, as malloc keeps its books (a sanitizer's allocator keeps others).

#include <QtGlobal>
#include <malloc.h>

namespace support {

// The bytes malloc has handed out and not had back, in every arena and in mappings of their own.
inline qint64 heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
}

} // namespace support
