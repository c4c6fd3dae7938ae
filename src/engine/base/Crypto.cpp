/*
 * Wraps OpenSSL's digests, AES, random bytes and Base64 in functions on strings, and adds
 * hexadecimal text and identifiers. Check turns a refused call into an exception, while the text
 * decoders answer malformed input with no value. For AES the library's own padding is off:
 * AesEncrypt fills up the last block before RunAes, and AesDecrypt checks and strips the filling
 * after it.
 */
#include "engine/base/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

constexpr size_t aesBlockSize = 16;
constexpr size_t aesKeySize = 32;

// An empty view may hold a null pointer, so it is replaced by one that points at something.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}
int Size(std::string_view bytes) {
  return static_cast<int>(bytes.size());
}

void Check(bool succeeded) {
  if (!succeeded)
    throw InvalidOperationException("The cryptography library refused an operation");
}

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
  std::string digest(EVP_MD_size(kind), '\0');
  Check(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, kind, nullptr) == 1);
  return digest;
}

std::string RunAes(std::string_view blocks, std::string_view key, std::string_view vector, bool encrypt) {
  if (key.size() != aesKeySize || vector.size() != aesBlockSize) {
    throw ArgumentException("AES needs a key of 32 bytes and a vector of 16");
  }
  // While encrypting, only AesPadding::None can lead here, as the other kinds fill the last block.
  if (blocks.size() % aesBlockSize != 0)
    throw FormatException("The data is not a whole number of AES blocks");
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  Check(cipher && EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, In(key), In(vector), encrypt) == 1);
  // With padding on, decryption would hold back the last block until a final call. With it off,
  // the update yields all blocks, so no final call follows.
  EVP_CIPHER_CTX_set_padding(cipher.get(), 0);
  // The spare block is room that the update may ask for; the resize below cuts the string to what
  // was written.
  std::string result(blocks.size() + aesBlockSize, '\0');
  int written = 0;
  Check(EVP_CipherUpdate(cipher.get(), Out(result), &written, In(blocks), Size(blocks)) == 1);
  result.resize(written);
  return result;
}

/// The bytes that fill the last block, which has room for `count` (1 to 16).
std::string Padding(AesPadding padding, size_t count) {
  const auto countByte = static_cast<char>(count);
  switch (padding) {
  case AesPadding::None: return {};
  // When the data already ends on a block, count is 16: zeros add nothing, while the three kinds
  // below add a whole block, so that there is always a count to read back.
  case AesPadding::Zeros: return std::string(count % aesBlockSize, '\0');
  // Thirteen bytes leave room for three, so three bytes of value 3 follow.
  case AesPadding::PKCS7: return std::string(count, countByte);
  case AesPadding::ANSIX923: return std::string(count - 1, '\0') + countByte;
  case AesPadding::ISO10126: return SecureRandomBytes(count - 1) + countByte;
  }
  throw ArgumentException("Unknown AES padding");
}

} // namespace

std::string Sha256(std::string_view bytes) {
  return Digest(bytes, EVP_sha256());
}
std::string Md5(std::string_view bytes) {
  return Digest(bytes, EVP_md5());
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string digest(EVP_MD_size(EVP_sha256()), '\0');
  Check(HMAC(EVP_sha256(), In(key), Size(key), In(bytes), bytes.size(), Out(digest), nullptr) != nullptr);
  return digest;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp goes through all the bytes even after a difference, which an ordinary comparison
  // need not do. Different lengths return at once.
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view vector, AesPadding padding) {
  return RunAes(std::string(bytes) + Padding(padding, aesBlockSize - bytes.size() % aesBlockSize), key, vector, true);
}

std::string AesDecrypt(std::string_view bytes, std::string_view key, std::string_view vector, AesPadding padding) {
  std::string plain = RunAes(bytes, key, vector, false);
  // Empty input decrypts to nothing under each padding, and has no last byte to look at.
  if (plain.empty() || padding == AesPadding::None || padding == AesPadding::Zeros)
    return plain;
  // The cast keeps a byte above 127 from turning into a negative count where char is signed.
  const size_t count = static_cast<uint8_t>(plain.back());
  // The expected filling is built again and compared. That of ISO10126 is random, so only its
  // count can be checked.
  if (count < 1 || count > aesBlockSize ||
      (padding != AesPadding::ISO10126 && !plain.ends_with(Padding(padding, count)))) {
    throw FormatException("The padding is invalid: the key is wrong or the data damaged");
  }
  plain.resize(plain.size() - count);
  return plain;
}

std::string ToHex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(std::span(In(bytes), bytes.size()), ""));
}

std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0)
    return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = OPENSSL_hexchar2int(text[i]);
    const int low = OPENSSL_hexchar2int(text[i + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    // "7f" becomes 7 * 16 + 15, which is 127.
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

std::string ToBase64(std::string_view bytes) {
  // EVP_EncodeBlock also writes a closing zero byte, hence the one extra. Four bytes need (4 + 2)
  // / 3 * 4 = 8 characters, and the resize drops the ninth.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(bytes), Size(bytes)));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // Counts from the first equals sign to the end, so one in the middle makes the count too high or
  // leaves a last character that is not one.
  const size_t padding = text.size() - std::min(text.find('='), text.size());
  if (text.size() % 4 != 0 || padding > 2 || (padding > 0 && !text.ends_with('=')))
    return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  // The decoder reads equals signs as zero bits and yields three bytes for each four characters:
  // "QQ==" gives three, of which the resize keeps one.
  if (EVP_DecodeBlock(Out(bytes), In(text), Size(text)) != Size(bytes))
    return std::nullopt;
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  Check(RAND_bytes(Out(bytes), Size(bytes)) == 1);
  return bytes;
}

std::string NewGuid() {
  std::string bytes = SecureRandomBytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40); // version 4: random
  // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
  std::string text = ToHex(bytes);
  // Each position counts the dashes put in before it: 8, 12 + 1, 16 + 2 and 20 + 3.
  for (const size_t dash : {8, 13, 18, 23})
    text.insert(dash, "-");
  return text;
}

} // namespace Engine
