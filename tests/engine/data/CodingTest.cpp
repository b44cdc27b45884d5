/*
 * Pins the byte-level codecs to fixed results: two digests, the ASCII and UTF-8 conversions,
 * Base64 and gzip. Digests are compared as hex text, lower case for SHA-256 and upper case for
 * MD5, so letter case is part of what is checked. Base64 and gzip are tested by round trip and
 * then with malformed input, which must raise DataError. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "engine/data/Digest.h"
#include "engine/data/Encoding.h"
#include "engine/data/Gzip.h"

namespace {

TEST(Digest, MatchesKnownVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex("\xC3\xA9"), Sha256Hex("é"));
  EXPECT_EQ(Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // ToAscii turns the é into a single question mark, so both sides hash the same one byte.
  EXPECT_EQ(Md5Hex(ToAscii("é")), Md5Hex("?"));
}

/// Lengths either side of where the padding spills into a second block, and inputs of several blocks.
TEST(Digest, PadsEveryLengthAroundABlock) {
  struct Case {
    size_t length;
    const char* sha256;
    const char* md5;
  };
  // Both digests append one marker byte and an eight-byte length: 55 + 1 + 8 fills a 64-byte block
  // exactly, while 56 needs a second block. 119 and 120 are the same edge one block later.
  const Case cases[] = {
      {55, "e7313d333c272e639f790978283f9eb392e843d0f29b7016828bb1daa4aac70b", "52C0E574E1198DE5FE3F8F11440DCB1B"},
      {56, "4324d65f3c103567f5589c710bc08f8523f929a9272e3af36fc968e52abc6c27", "46C9907FC908EE68B1E7B8E71286A518"},
      {63, "81c80242132f230c3bd41b3e63bbcff16107339549214a99614ff26664625055", "A62F6D59E837867693F042F5B8F5A236"},
      {64, "39e3d7b6b5d075d37d053ad89b24b41bef4f3c29760c84447cab3f3be1882241", "7160B8FB5E9E4023D549C3971FBAEEAD"},
      {65, "aacca6ff74fdbb296d165a45cecfa04e5127bc008770fbbdd48006f2d2fae95e", "70BD662E7AEFBDA85A0F7244167B7897"},
      {119, "9ce7368e4daf32341631b492e80359dc9f594b48453cd0dd5bf0b19279cc177e", "E84905D4214F4D1CA56C2CDCC152B143"},
      {120, "7836b787757e95e58b3ca5aec90b1b004e8deba1e50e9675af9cabf1a13a04b5", "E3EB5A6C8669EA01A8C185B8ABC8A5DC"},
      {1000, "1e9bc38cbf860b9ec31918b065f9b52476c549a782e0e7990bed8ce3868d2371", "10046F077F2082AC19676B8079F1CB1A"},
  };
  for (const Case& c : cases) {
    std::string bytes(c.length, '\0');
    // The bytes run 3, 10, 17 and so on and repeat only after 256, so neighbouring blocks differ
    // and a block skipped or hashed twice shows.
    for (size_t i = 0; i < c.length; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    EXPECT_EQ(Sha256Hex(bytes), c.sha256) << c.length << " bytes";
    EXPECT_EQ(Md5Hex(bytes), c.md5) << c.length << " bytes";
  }
}

TEST(Encoding, AsciiAndUtf8ReplaceWhatTheyCannotHold) {
  // One question mark stands for a whole character, not for a byte: the two-byte é and the
  // four-byte emoji give one each.
  EXPECT_EQ(ToAscii("a\xC3\xA9\xF0\x9F\x98\x80z"), "a??z");
  EXPECT_TRUE(IsValidUtf8("a\xC3\xA9\xF0\x9F\x98\x80"));
  // In order: a lead byte cut short, an overlong slash, a surrogate, a value past U+10FFFF and a
  // lone continuation byte.
  for (const std::string_view bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(bad);
  }
  // The z after the broken lead byte must survive; only the bad byte becomes U+FFFD.
  EXPECT_EQ(ToValidUtf8("a\xC3z\xFF"), "a\xEF\xBF\xBDz\xEF\xBF\xBD");
}

TEST(Base64, RoundTripsWithPaddingAndRejectsBadInput) {
  const struct {
    std::string_view bytes, text;
  } CASES[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFF\xFE", "//4="}};
  for (const auto& [bytes, text] : CASES) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes);
  }
  EXPECT_EQ(Base64Decode("Zm9v\r\nYg=="), "foob");
  // Covers wrong or absent padding, a foreign character, and data that goes on after the padding.
  for (const std::string_view bad : {"Zg=", "Z===", "Zm9", "Zm9v!", "Zg==Zg==", "Zg=a", "=Zg="}) {
    EXPECT_THROW(Base64Decode(bad), DataError) << bad;
  }
}

TEST(Gzip, RoundTripsAndRefusesGarbageAndBombs) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "tunnel " + std::to_string(i % 97);
  const std::string packed = GzipCompress(text);
  EXPECT_LT(packed.size(), text.size() / 4);
  EXPECT_EQ(packed.substr(0, 2), "\x1F\x8B");
  EXPECT_EQ(GzipDecompress(packed), text);
  EXPECT_EQ(GzipDecompress(GzipCompress("")), "");
  EXPECT_EQ(GzipDecompress(packed, text.size()), text);

  EXPECT_THROW(GzipDecompress("not gzip at all"), DataError);
  // The gzip trailer is a four-byte checksum and a four-byte length, so cutting five bytes leaves
  // the compressed data whole and damages only the trailer.
  EXPECT_THROW(GzipDecompress(packed.substr(0, packed.size() - 5)), DataError);
  EXPECT_THROW(GzipDecompress(packed + "x"), DataError);
  // The second argument is the largest size allowed: the exact size passes above, one byte less
  // throws.
  EXPECT_THROW(GzipDecompress(packed, text.size() - 1), DataError);
}

}  // namespace
