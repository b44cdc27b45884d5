#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/core/Memory.h"

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

constexpr size_t MB = 1 << 20;

size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// Writes every byte, where the compiler cannot leave it out.
char* Filled(char* block, size_t bytes) {
  std::memset(block, 1, bytes);
  asm volatile("" : : "r"(block) : "memory");
  return block;
}

TEST(Memory, FreedBlocksGoBackToTheSystem) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory by design";
#endif
  Memory::MapBigBlocksApart();
  // Freeing a big block would otherwise have the next one, smaller, kept on the heap after it is freed.
  delete[] Filled(new char[4 * MB], 4 * MB);
  const size_t before = Resident();
  char* big = Filled(new char[2 * MB], 2 * MB);
  EXPECT_GT(Resident(), before + MB);
  delete[] big;
  EXPECT_LT(Resident(), before + MB / 4) << "a big block, at once";

  // Small blocks, one in 64 kept alive, pin the pages of those freed between them until these are returned.
  std::vector<std::unique_ptr<char[]>> small(16384);
  for (auto& block : small) block.reset(Filled(new char[1024], 1024));
  for (size_t i = 0; i < small.size(); ++i) {
    if (i % 64 != 0) small[i].reset();
  }
  const size_t withHoles = Resident();
  Memory::ReturnFreePages();
  EXPECT_LT(Resident(), withHoles - 8 * MB);
}

TEST(Memory, AClearPictureTakesMemoryOnlyWhereItIsDrawnOn) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's allocator marks the memory it hands out";
#endif
  Memory::MapBigBlocksApart();
  const size_t before = Resident();
  Bitmap page(4096, 4096);  // 64 MB
  const Pixel red{255, 0, 0, 255};
  page.Paste(Bitmap(64, 64, red), 100, 200);
  EXPECT_LT(Resident(), before + 8 * MB);
  EXPECT_EQ(page.At(100, 200), red);
  EXPECT_EQ(page.At(163, 263), red);
  EXPECT_EQ(page.At(164, 200), Pixel{});
  EXPECT_EQ(page.At(4095, 4095), Pixel{});
  EXPECT_EQ(Bitmap(3, 2, red).At(2, 1), red) << "a filled picture is filled";

  // One with room below, grown into it.
  Bitmap tall = Bitmap::Clear(4096, 1024, 4096);
  const Pixel* first = tall.Data();
  tall.Paste(Bitmap(64, 64, red), 100, 200);
  tall.GrowTaller(4096);
  tall.Paste(Bitmap(64, 64, red), 100, 3000);
  EXPECT_LT(Resident(), before + 8 * MB);
  EXPECT_EQ(tall.Data(), first) << "grown where it lay";
  EXPECT_EQ(tall.At(100, 200), red);
  EXPECT_EQ(tall.At(163, 3063), red);
  EXPECT_EQ(tall.At(4095, 4095), Pixel{});
}

}  // namespace
