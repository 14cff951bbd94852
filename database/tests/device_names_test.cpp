// Matching a typed reference against stored device names: both sides with
// the letter case ignored and the blanks compacted.
#include "database/device_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tessavar::database {
namespace {

TEST(ComparableName, CapitalsAndSingleBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"qx110", "QX110"},
      {"A  B", "A B"},
      {" TVA2042 ", "TVA2042"},
      {"Op-07a", "OP-07A"},
      {"   ", ""},
      {"", ""},
      // Only the blank is a separator; other characters pass as they are.
      {"A\tB", "A\tB"},
      {"\x84x", "\x84X"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ComparableName(text), expected) << text;
}

struct MatchCase {
  std::string name, reference;
  NameMatch match;
  bool matches;
};

TEST(NameMatches, BothSidesAreComparedTheSameWay) {
  const MatchCase cases[] = {
      {"qx110", "QX110", NameMatch::Exact, true},
      {"QX110", "qx110", NameMatch::Exact, true},
      {"A  B", "A B", NameMatch::Exact, true},
      {"TVA2042 ", "TVA2042", NameMatch::Exact, true},
      {"TVA2042", " TVA2042  ", NameMatch::Exact, true},
      {"TVA2042", "TVA204", NameMatch::Exact, false},
      {"TVA 2042", "TVA2042", NameMatch::Exact, false},
      {"", "", NameMatch::Exact, true},
      {"   ", "", NameMatch::Exact, true},
      {"qx110", "X11", NameMatch::Partial, true},
      {"A  B  C", "B C", NameMatch::Partial, true},
      {"TVA2042 ", "2042 ", NameMatch::Partial, true},
      {"TVA2042", "2043", NameMatch::Partial, false},
      // An empty partial reference is in every name that is not empty.
      {"KV-31", "", NameMatch::Partial, true},
      {"", "", NameMatch::Partial, false},
      {"  ", " ", NameMatch::Partial, false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(NameMatches(c.name, c.reference, c.match), c.matches)
        << '"' << c.name << "\" / \"" << c.reference << '"';
}

}  // namespace
}  // namespace tessavar::database
