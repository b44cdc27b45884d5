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
  EXPECT_EQ(Md5Hex(ToAscii("é")), Md5Hex("?"));
}

TEST(Encoding, AsciiAndUtf8ReplaceWhatTheyCannotHold) {
  EXPECT_EQ(ToAscii("a\xC3\xA9\xF0\x9F\x98\x80z"), "a??z");
  EXPECT_TRUE(IsValidUtf8("a\xC3\xA9\xF0\x9F\x98\x80"));
  for (const std::string_view bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(bad);
  }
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
  EXPECT_THROW(GzipDecompress(packed.substr(0, packed.size() - 5)), DataError);
  EXPECT_THROW(GzipDecompress(packed + "x"), DataError);
  EXPECT_THROW(GzipDecompress(packed, text.size() - 1), DataError);
}

}  // namespace
