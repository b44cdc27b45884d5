#pragma once

/// How the memory a long game frees goes back to the system. Left alone, the C allocator keeps much of it: once a big
/// block has been freed it puts later big ones on its heap, where smaller blocks pin them, and it returns only the top
/// of the heap, never the free pages between live blocks.
namespace Memory {

/// Big blocks (sounds, pictures) are mapped apart from the heap from now on, whatever has been freed before, so that
/// freeing one returns it at once. Once, early.
void MapBigBlocksApart();
/// Returns the free pages between live blocks. A few milliseconds at most; now and then.
void ReturnFreePages();

}  // namespace Memory
