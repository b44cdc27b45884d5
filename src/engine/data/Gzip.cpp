/*
 * Packs and unpacks gzip data in memory with zlib. Compression runs in a single call into a buffer
 * sized for the worst case, while decompression grows its output in steps up to the caller's
 * limit. Both release zlib's state before they throw for a failed run.
 */
#include "engine/data/Gzip.h"

#include <zlib.h>

#include <algorithm>

#include "engine/data/DataError.h"

namespace {

/// zlib's window size, plus 16 for a gzip header and trailer in place of zlib's own.
constexpr int GZIP_WINDOW = 15 + 16;
constexpr size_t CHUNK = 64 << 10;

// zlib's input pointer may not be const, though it only reads through it.
Bytef* Input(std::string_view bytes) { return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data())); }

}  // namespace

std::string GzipCompress(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw DataError("gzip: cannot start compressing");
  }
  // With room for the bound, one `deflate` call with `Z_FINISH` can complete the stream; the
  // unused tail is cut off afterwards.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = Input(bytes);
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw DataError("gzip: cannot compress");
  return out;
}

std::string GzipDecompress(std::string_view compressed, size_t maxBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, GZIP_WINDOW) != Z_OK) throw DataError("gzip: cannot start decompressing");
  stream.next_in = Input(compressed);
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  int result = Z_OK;
  bool tooLarge = false;
  while (result == Z_OK) {
    const size_t before = out.size();
    if (before >= maxBytes) {
      // Full: one byte more is allowed to come only if the stream ends here.
      char probe;
      stream.next_out = reinterpret_cast<Bytef*>(&probe);
      stream.avail_out = 1;
      result = inflate(&stream, Z_NO_FLUSH);
      tooLarge = stream.avail_out == 0;
      break;
    }
    // Grows by at most one chunk and never past the limit: with a limit of 100000, the buffer is
    // 65536 bytes and then 100000.
    out.resize(std::min(maxBytes, before + CHUNK));
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    stream.avail_out = static_cast<uInt>(out.size() - before);
    result = inflate(&stream, Z_NO_FLUSH);
    out.resize(out.size() - stream.avail_out);
    // With no input left the error stands, ends the loop and is reported as a stream cut short.
    if (result == Z_BUF_ERROR && stream.avail_in > 0) result = Z_OK;  // only the output was full
  }
  const bool trailing = stream.avail_in > 0;
  inflateEnd(&stream);
  // Tested first, because a stream stopped at the limit has usually not reached its end and would
  // otherwise be called damaged.
  if (tooLarge) throw DataError("gzip: the data grows beyond its limit");
  if (result != Z_STREAM_END) throw DataError("gzip: the data is damaged or cut short");
  if (trailing) throw DataError("gzip: more data follows the end");
  return out;
}
