// White space as typed and pasted: the blank-order check and key trimming rest on these two
// helpers.
#include "core/text.h"

#include <gtest/gtest.h>

namespace varnok::core {
namespace {

TEST(Text, WhiteSpaceIncludesPastedUnicodeSpaces) {
  struct Case {
    const char* text;
    bool blank;
    const char* trimmed;
  };
  const Case cases[] = {
      {"", true, ""},
      {" \t\r\n\v\f", true, ""},
      {"\u00a0\u3000\u2003\u2028\u202f\u205f\u1680\u0085\x1c\x1f", true, ""},
      {"  Hold the ford.\n", false, "Hold the ford."},
      {"\u00a0sk-ant-key\u3000", false, "sk-ant-key"},
      {"a\u00a0b", false, "a\u00a0b"},  // inner spaces stay
      {"\u200b", false, "\u200b"},      // zero-width space is not white space
      {"caf\u00e9 ", false, "caf\u00e9"},
      {"\xff ", false, "\xff"},          // a malformed byte counts as visible and stays
      {" \xe3\x80", false, "\xe3\x80"},  // a cut-off character too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(all_white_space(c.text), c.blank);
    EXPECT_EQ(trim_white_space(c.text), c.trimmed);
  }
}

}  // namespace
}  // namespace varnok::core
