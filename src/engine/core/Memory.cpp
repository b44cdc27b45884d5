#include "engine/core/Memory.h"

#include <malloc.h>

namespace {

/// Blocks from this size on are mapped apart. Below it lie the sound of a tap and most pictures; above it a second of
/// music and a page of the art.
constexpr int BIG_BLOCK = 256 * 1024;

}  // namespace

void Memory::MapBigBlocksApart() {
  // A fixed threshold stops the allocator raising it after each big block freed.
  mallopt(M_MMAP_THRESHOLD, BIG_BLOCK);
}

void Memory::ReturnFreePages() { malloc_trim(0); }
