#pragma once

#include <string>
#include <string_view>

/// The form of a request that is made without a login: its length-prefixed text, gzipped, encrypted with AES under two
/// shared texts and written as Base64. Nothing but gzip's checksum guards it against tampering.
namespace Kivo4::AnonymousRequestUtility {

std::string GetKey(std::string_view key);
std::string GetIV(std::string_view key);

std::string Encrypt(std::string_view value, std::string_view primary, std::string_view secondary);
/// Throws `FormatException` for a damaged text and for the wrong shared texts.
std::string Decrypt(std::string_view encrypted, std::string_view primary, std::string_view secondary);

} // namespace Kivo4::AnonymousRequestUtility
