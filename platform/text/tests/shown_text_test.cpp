// Text from input files shown on a terminal: what a terminal would obey is
// escaped, everything else stays as it is.
#include "platform/text/shown_text.h"

#include <gtest/gtest.h>

namespace tessavar::platform {
namespace {

TEST(ShownText, EscapesWhatATerminalWouldObey) {
  struct Case {
    std::string_view text, shown;
    LineEnds lineEnds = LineEnds::Kept;
  };
  const Case cases[] = {
      {"Vos - input offset voltage", "Vos - input offset voltage"},
      {"\xC2\xB5V, \xE2\x88\x9AHz, \xF0\x9F\x94\x8C",
       "\xC2\xB5V, \xE2\x88\x9AHz, \xF0\x9F\x94\x8C"},
      {"\x1b]0;owned\x07title", "\\e]0;owned\\x07title"},
      {"red\x1b[31m", "red\\e[31m"},
      {"a\tb\rc", "a\\tb\\rc"},
      {"two\nlines", "two\nlines"},
      {"two\nlines", "two\\nlines", LineEnds::Escaped},
      {std::string_view("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7F", "del\\x7f"},
      {"csi\xC2\x9B"
       "31m",
       "csi\\u009b31m"},  // C1 CSI
      {"nbsp\xC2\xA0", "nbsp\xC2\xA0"},
      {"latin1 \xE9t\xE9", "latin1 \\xe9t\\xe9"},  // no UTF-8
      {"cut \xE2\x88", "cut \\xe2\\x88"},
      {"overlong \xC0\xAF \xE0\x80\xAF", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
      {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text, c.lineEnds), c.shown) << c.text;
}

}  // namespace
}  // namespace tessavar::platform
