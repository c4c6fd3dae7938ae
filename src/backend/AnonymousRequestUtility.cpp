/*
 * Encrypt and Decrypt run the same steps in opposite order. The AES key is hashed from the primary
 * text and the IV from the secondary one, so both sides must pass the two in the same order.
 */
#include "backend/AnonymousRequestUtility.h"

#include "engine/base/Crypto.h"
#include "engine/base/Errors.h"
#include "engine/base/Gzip.h"

namespace Kivo4::AnonymousRequestUtility {

using namespace Engine;

namespace {

// The length goes seven bits to the byte, lowest first.
constexpr unsigned MoreFollows = 0x80;
constexpr std::size_t LongestPrefix = 5;

// A text of 300 bytes gets the prefix AC 02: the low seven bits, 0x2C, with the top bit set, then
// 300 >> 7 = 2.
std::string WithLength(std::string_view text) {
  std::string bytes;
  std::size_t length = text.size();
  for (; length >= MoreFollows; length >>= 7)
    bytes += static_cast<char>(length | MoreFollows);
  bytes += static_cast<char>(length);
  return bytes.append(text);
}

std::string WithoutLength(std::string_view bytes) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < std::min(bytes.size(), LongestPrefix); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    length |= std::size_t{byte & ~MoreFollows} << (7 * i);
    if (byte & MoreFollows)
      continue;
    // The prefix has taken i + 1 bytes. A length beyond what remains is refused here, because
    // substr would quietly return a shorter text.
    if (length > bytes.size() - i - 1)
      break;
    return std::string(bytes.substr(i + 1, length));
  }
  throw FormatException("The request ends before its text does.");
}

} // namespace

std::string GetKey(std::string_view key) {
  return Sha256(key);
}

std::string GetIV(std::string_view key) {
  return Md5(key);
}

std::string Encrypt(std::string_view value, std::string_view primary, std::string_view secondary) {
  return ToBase64(AesEncrypt(Gzip(WithLength(value)), GetKey(primary), GetIV(secondary), AesPadding::Zeros));
}

std::string Decrypt(std::string_view encrypted, std::string_view primary, std::string_view secondary) {
  const std::optional<std::string> cipher = FromBase64(encrypted);
  if (!cipher)
    throw FormatException("The request is not Base64.");
  return WithoutLength(Gunzip(AesDecrypt(*cipher, GetKey(primary), GetIV(secondary), AesPadding::Zeros)));
}

} // namespace Kivo4::AnonymousRequestUtility
