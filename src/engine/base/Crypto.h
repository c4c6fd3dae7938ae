// Bytes travel in `std::string`. Everything here may be called from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The raw digest; see `ToHex`.
std::string Sha256(std::string_view bytes);
std::string Md5(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
/// Takes as long wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

enum class AesPadding { None = 1, PKCS7, Zeros, ANSIX923, ISO10126 };

/// AES-256 in CBC mode, with a key of 32 and a vector of 16 bytes. Throws for a length that the padding does not allow
/// and for damaged padding. Padding of `Zeros` stays on the decrypted bytes.
std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view vector,
                       AesPadding padding = AesPadding::PKCS7);
std::string AesDecrypt(std::string_view bytes, std::string_view key, std::string_view vector,
                       AesPadding padding = AesPadding::PKCS7);

/// In lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

/// From the operating system, so never the same for a seed.
std::string SecureRandomBytes(size_t count);
/// A random identifier such as "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
std::string NewGuid();

} // namespace Engine
