#include "database/pc_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessavar::database {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(PcText, LinesEndAtCarriageReturnsAndTheTextAtCtrlZ) {
  struct Case {
    std::string_view text;
    size_t maxLength;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", kWholeLine, {}},
      {"a\r\nb\r\n", kWholeLine, {"a", "b"}},
      {"a\rb", kWholeLine, {"a", "b"}},            // a last line without its end
      {"a\nb\r", kWholeLine, {"a\nb"}},            // a line feed alone is a character
      {"a\r\n\r\nb", kWholeLine, {"a", "", "b"}},  // an empty line
      {"a\r\n\x1A"
       "b\r\n",
       kWholeLine,
       {"a"}},  // Ctrl-Z ends the text
      {"\x1A"
       "a",
       kWholeLine,
       {}},
      {"abcdef\r\ngh", 3, {"abc", "gh"}},  // the rest of a long line skipped
  };
  for (const Case& c : cases) EXPECT_EQ(PcTextLines(Bytes(c.text), c.maxLength), c.lines) << c.text;
}

TEST(PcText, AppendedLinesReadBack) {
  std::vector<uint8_t> out;
  AppendPcLine(out, "one");
  AppendPcLine(out, "");
  EXPECT_EQ(out, Bytes("one\r\n\r\n"));
  EXPECT_EQ(PcTextLines(out), (std::vector<std::string>{"one", ""}));
}

}  // namespace
}  // namespace tessavar::database
