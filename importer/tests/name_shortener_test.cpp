#include "importer/name_shortener.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tessavar::importer {
namespace {

TEST(NameShortener, OrderingCodesGoFirst) {
  struct Case {
    const char* part;
    const char* stem;
  };
  const Case cases[] = {
      {"AD8552ARZ-REEL7", "AD8552ARZ"},
      {"LT1013IS8#TRPBF", "LT1013IS8"},
      // A package code after "/" and a maker's tag are part of the number.
      {"MCP6V02-E/SN", "MCP6V02-E/SN"},
      {"MCP6002T-I/MS", "MCP6002T-I/MS"},
      {"OP07CDR(UMW)", "OP07CDR(UMW)"},
      {"OPA192IDR(TOKMAS)", "OPA192IDR(TOKMAS)"},
      {"MAX44248ASA+T", "MAX44248ASA"},
      {"ADA4528-2ARMZ-R7", "ADA4528-2ARMZ"},
      {"SGM8551XN5G/TR", "SGM8551XN5G"},
      {"AD820ARZ-REEL7(TOKMAS)", "AD820ARZ(TOKMAS)"},
      {"tlv333aim5/tr", "TLV333AIM5"},
      {"OP07", "OP07"},
  };
  for (const Case& c : cases) EXPECT_EQ(PartWithoutOrderingCode(c.part), c.stem) << c.part;
}

TEST(NameShortener, ShortRecognisableAndUnique) {
  NameShortener s;
  // In the order the importer hands them out: part numbers sorted.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"AD8552ARZ-REEL", "AD8552ARZ"},
      {"AD8552ARZ-REEL7", "AD8552ARZ-R"},  // the plain stem is taken
      {"AD8552ARZ-R7", "AD8552ARZ~2"},     // and so is its first 11 characters
      {"ADA4528-2ARMZ-R7", "ADA4528-2AR"},
      {"ADA4528-2ARMZ", "ADA4528-2~2"},
      {"OPA2317M/TR", "OPA2317M/TR"},  // fits as it is
      {"LT1013IS8#PBF", "LT1013IS8"},
      {"LT1013IS8#TRPBF", "LT1013IS8#T"},
  };
  for (auto [part, name] : cases) {
    std::string got = s.Shorten(part);
    EXPECT_LE(got.size(), kNameLength) << part;
    EXPECT_EQ(got, name) << part;
  }
}

TEST(NameShortener, UniqueWhateverComes) {
  NameShortener s;
  std::set<std::string> names;
  for (int i = 0; i < 30; ++i) {
    std::string name = s.Shorten("ABCDEFGHIJKLMNOP-REEL7");
    EXPECT_LE(name.size(), kNameLength);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(name.rfind("ABCDEFG", 0), 0u) << name;  // still found by its start
  }
}

TEST(NameShortener, PageReference) {
  EXPECT_EQ(PageReference("AD8552ARZ-REEL7"), "AD8552ARZ-REEL7");
  EXPECT_EQ(PageReference("ADA4897-1SRJZ-EPR7ABC"), "ADA4897-1SRJZ-EPR7A\xAF");
  EXPECT_EQ(PageReference("ADA4897-1SRJZ-EPR7ABC").size(), kPageLength);
}

}  // namespace
}  // namespace tessavar::importer
