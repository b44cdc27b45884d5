#include "engine/text/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// A letter font is a few tens of kilobytes, held whole: each new glyph then costs no reads of its own, where read
/// a part at a time it takes some ten tiny reads, and a popup with new words a hundred in its first frame.
constexpr off_t HELD_WHOLE_BYTES = 1 << 20;

unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  // Asked for no bytes, FreeType only moves to `offset` and wants 0 when it lies within the file.
  if (count == 0) return offset > stream->size ? 1 : 0;
  const int file = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t got = pread(file, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (got <= 0) break;
    done += static_cast<unsigned long>(got);
  }
  return done;
}

void Close(FT_Stream stream) {
  close(static_cast<int>(stream->descriptor.value));
  delete stream;
}

void Release(FT_Stream stream) {
  delete[] stream->base;
  delete stream;
}

/// The whole of a small file, or null when it cannot be read to its end.
unsigned char* ReadWhole(int descriptor, off_t size) {
  auto* bytes = new unsigned char[static_cast<size_t>(size)];
  off_t done = 0;
  while (done < size) {
    const ssize_t got = pread(descriptor, bytes + done, static_cast<size_t>(size - done), done);
    if (got <= 0) {
      delete[] bytes;
      return nullptr;
    }
    done += got;
  }
  return bytes;
}

}  // namespace

FT_Error OpenFontFile(FT_Library library, const std::filesystem::path& file, FT_Face* face) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return FT_Err_Cannot_Open_Resource;
  struct stat status{};
  if (fstat(descriptor, &status) != 0) {
    close(descriptor);
    return FT_Err_Cannot_Open_Stream;
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(status.st_size);
  if (status.st_size <= HELD_WHOLE_BYTES) {
    stream->base = ReadWhole(descriptor, status.st_size);
    close(descriptor);
    if (!stream->base) {
      delete stream;
      return FT_Err_Cannot_Open_Stream;
    }
    // With no reader FreeType takes its parts straight from the bytes.
    stream->close = Release;
  } else {
    stream->descriptor.value = descriptor;
    stream->read = Read;
    stream->close = Close;
  }
  FT_Open_Args arguments{};
  arguments.flags = FT_OPEN_STREAM;
  arguments.stream = stream;
  // FreeType closes the stream with the face, and at once when the face cannot be opened.
  return FT_Open_Face(library, &arguments, 0, face);
}
