#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace {

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
  const std::pair<std::string_view, std::u32string_view> cases[] = {
      {"a\xC3\xA9", U"a\u00e9"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", U"\ufffd"},              // cut short at the end
      {"\xE2\x82x", U"\ufffdx"},        // cut short before an ordinary byte
      {"\x80z", U"\ufffdz"},            // a stray continuation byte
      {"\xC0\xAF", U"\ufffd"},          // an overlong '/'
      {"\xED\xA0\x80", U"\ufffd"},      // a surrogate
      {"\xF4\x90\x80\x80", U"\ufffd"},  // beyond U+10FFFF
  };
  for (const auto& [bytes, codes] : cases) EXPECT_EQ(Utf8::Decode(bytes), codes) << testing::PrintToString(bytes);
  EXPECT_EQ(Utf8::Encode(U"a\u00e9\u20ac\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
