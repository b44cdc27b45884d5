#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// A picture in memory, row by row from the top.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {}) : width(width), height(height) {
    const size_t count = static_cast<size_t>(width) * height;
    if (fill == Pixel{}) {
      pixels.resize(count);
    } else {
      pixels.assign(count, fill);
    }
  }

  int Width() const { return width; }
  int Height() const { return height; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  /// The position must lie inside.
  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Pixel* Data() { return pixels.data(); }
  const Pixel* Data() const { return pixels.data(); }

  /// A clear picture with room for `rows` rows in all, so that growing taller up to them moves nothing. Neither the
  /// picture nor the room takes memory until it is drawn on.
  static Bitmap Clear(int width, int height, int rows) {
    Bitmap clear;
    clear.width = width;
    clear.height = height;
    clear.pixels.reserve(static_cast<size_t>(width) * std::max(rows, height));
    clear.pixels.resize(static_cast<size_t>(width) * height);
    return clear;
  }
  /// Adds clear rows at the foot up to `rows` in all; what is above stays where it is, in place when the rows were
  /// reserved.
  void GrowTaller(int rows) {
    if (rows <= height) return;
    pixels.resize(static_cast<size_t>(width) * rows);
    height = rows;
  }

  /// Copies `source` over this picture with its top left at (x, y), cutting off what does not fit.
  void Paste(const Bitmap& source, int x, int y);
  Bitmap Crop(PixelRect area) const;
  /// Throws when the file cannot be written.
  void SavePng(const std::filesystem::path& file) const;

  bool operator==(const Bitmap&) const = default;

 private:
  /// Memory for elements whose zero bytes are their empty value (clear pixels): it comes from the system as zeros and
  /// is not written over with them again, so the rows of a large picture that nothing has drawn on yet (the free end of
  /// an atlas page) take no memory. Other constructions go on as usual.
  template <class T>
  struct ZeroedAllocator {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(size_t count) {
      void* memory = std::calloc(count, sizeof(T));
      if (!memory) throw std::bad_alloc();
      return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t) { std::free(memory); }
    /// A new element is left as the zeros it was given.
    template <class U>
    void construct(U*) {}
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
      ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
    bool operator==(const ZeroedAllocator&) const = default;
  };

  int width = 0;
  int height = 0;
  std::vector<Pixel, ZeroedAllocator<Pixel>> pixels;
};
