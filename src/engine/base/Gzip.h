#pragma once

#include <string>
#include <string_view>

namespace Engine {

enum class CompressionLevel { Optimal, Fastest, NoCompression };

/// One gzip member that holds `bytes`.
std::string Gzip(std::string_view bytes, CompressionLevel level = CompressionLevel::Optimal);

/// Reads the first member and ignores what follows it. Throws `FormatException` when it is damaged, cut short or
/// unpacks to more than `limit` bytes.
std::string Gunzip(std::string_view bytes, size_t limit = size_t{256} << 20);

} // namespace Engine
