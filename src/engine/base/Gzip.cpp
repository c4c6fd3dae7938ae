/*
 * Packs and unpacks in memory with zlib, passing the output through a fixed buffer on the stack.
 * Both directions point a stream at the caller's bytes, which are not copied, then loop until zlib
 * reports the end of the stream.
 */
#include "engine/base/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

// Adding 16 makes zlib use the gzip header and trailer instead of its own.
constexpr int gzipWindowBits = MAX_WBITS + 16;
constexpr int defaultMemoryLevel = 8;

using StreamEnder = std::unique_ptr<z_stream, int (*)(z_streamp)>;

z_stream StreamOver(std::string_view bytes) {
  return {.next_in = reinterpret_cast<const Bytef*>(bytes.data()), .avail_in = static_cast<uInt>(bytes.size())};
}

void SetOutput(z_stream& stream, std::span<char> buffer) {
  stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
  stream.avail_out = static_cast<uInt>(buffer.size());
}

} // namespace

std::string Gzip(std::string_view bytes, CompressionLevel level) {
  const int effort = level == CompressionLevel::Optimal   ? Z_DEFAULT_COMPRESSION
                     : level == CompressionLevel::Fastest ? Z_BEST_SPEED
                                                          : Z_NO_COMPRESSION;
  z_stream stream = StreamOver(bytes);
  if (deflateInit2(&stream, effort, Z_DEFLATED, gzipWindowBits, defaultMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  // Created only once the initialisation has succeeded; it frees zlib's state on return and on a
  // throw from the loop.
  const StreamEnder ender(&stream, deflateEnd);
  std::string packed;
  std::array<char, 16384> buffer;
  for (int status = Z_OK; status == Z_OK;) {
    SetOutput(stream, buffer);
    // All input is already there, so `Z_FINISH` is right from the first call. `Z_OK` then means
    // that the buffer filled up and more output waits.
    status = deflate(&stream, Z_FINISH);
    packed.append(buffer.data(), buffer.size() - stream.avail_out);
  }
  return packed;
}

std::string Gunzip(std::string_view bytes, size_t limit) {
  z_stream stream = StreamOver(bytes);
  if (inflateInit2(&stream, gzipWindowBits) != Z_OK)
    throw std::bad_alloc();
  const StreamEnder ender(&stream, inflateEnd);
  std::string unpacked;
  std::array<char, 16384> buffer;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    SetOutput(stream, buffer);
    status = inflate(&stream, Z_NO_FLUSH);
    // Input that is cut short, or empty, ends in `Z_BUF_ERROR` once no progress is possible. That
    // status leaves `msg` null, hence the fallback text.
    if (status != Z_OK && status != Z_STREAM_END) {
      throw FormatException(fmt::format("Damaged gzip data: {}", stream.msg ? stream.msg : "it ends too early"));
    }
    unpacked.append(buffer.data(), buffer.size() - stream.avail_out);
    // Checked after every buffer, so the text outgrows the limit by at most 16384 bytes before
    // this throws. Exactly `limit` bytes pass.
    if (unpacked.size() > limit)
      throw FormatException(fmt::format("The gzip data exceeds {} bytes", limit));
  }
  return unpacked;
}

} // namespace Engine
