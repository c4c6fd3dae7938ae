/*
 * Checks hashing, AES, Base64 and gzip against known results and by round trips. Damaged or
 * mismatched input must be refused, by an empty result from the Base64 decoder and by a
 * FormatException from AES and gzip.
 */
#include <gmock/gmock.h>

#include "engine/base/Crypto.h"
#include "engine/base/Errors.h"
#include "engine/base/Gzip.h"

using namespace Engine;

TEST(Crypto, AgreesWithPublishedVectors) {
  EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
  const auto key = *FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto vector = *FromHex("000102030405060708090a0b0c0d0e0f");
  // The plain text is exactly one block of 16 bytes, as it has to be without padding.
  EXPECT_EQ(ToHex(AesEncrypt(*FromHex("6bc1bee22e409f96e93d7e117393172a"), key, vector, AesPadding::None)),
            "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(ToBase64("fooba"), "Zm9vYmE=");
  EXPECT_EQ(FromBase64("Zm9vYg=="), "foob");
  // In turn: a length that is no multiple of four, padding before a letter, too much padding and a
  // character outside the alphabet.
  for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9*"})
    EXPECT_FALSE(FromBase64(bad)) << bad;
}

TEST(Crypto, AesPaddingComesOffAgain) {
  // The hashes serve as handy sources of the right sizes, 32 bytes for the key and 16 for the
  // vector.
  const auto key = Sha256("key"), vector = Md5("vector");
  for (const auto padding : {AesPadding::PKCS7, AesPadding::ANSIX923, AesPadding::ISO10126}) {
    // The lengths are an empty text, a part of a block and a full block, where padding has to be
    // told from data.
    for (const size_t length : {0, 5, 16}) {
      const std::string plain(length, 'x');
      EXPECT_EQ(AesDecrypt(AesEncrypt(plain, key, vector, padding), key, vector, padding), plain);
    }
  }
  EXPECT_THROW(AesEncrypt("odd", key, vector, AesPadding::None), FormatException);
  EXPECT_THROW(AesDecrypt(AesEncrypt("text", key, vector), Sha256("other"), vector), FormatException);
}

TEST(Gzip, ReadsBackAndRefusesDamage) {
  const std::string text(100'000, 'a');
  for (const auto level : {CompressionLevel::Optimal, CompressionLevel::NoCompression}) {
    const std::string packed = Gzip(text, level);
    EXPECT_TRUE(packed.starts_with("\x1F\x8B"));
    // Zero bytes after the end of the stream are ignored, but a single missing byte is an error,
    // and so is a text of 100,000 bytes when at most 1000 are allowed.
    EXPECT_EQ(Gunzip(packed + std::string(3, '\0')), text);
    EXPECT_THROW(Gunzip(packed.substr(0, packed.size() - 1)), FormatException);
    EXPECT_THROW(Gunzip(packed, 1000), FormatException);
  }
}
