// How the program takes its memory from the C library.
#pragma once

namespace core {

// Fixes the allocator's thresholds for the run, once at start: blocks up to 32 MB come
// from its heap, and the heap's top goes back to the system when more than 128 MB of
// it lies free. The allocator would raise its thresholds to about these by itself, but
// only once a block that large was freed, and only as far as that block: until then,
// and afterwards at some pages and not others, the two 16 MB buffers the PDF writer
// takes for every page it writes were mapped and unmapped, or handed back at the heap's
// top, page after page, so that writing a report cost up to twice as much depending on
// what had run before it. Memory a report or a read lets go of in bulk is handed back
// where that happens.
void settleAllocator();

} // namespace core
