// The screens' choices through the command line find exactly what the
// criteria screens' search finds: every choice of every criterion alone, by
// --selection and by --choice (number and text), and random selections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "finder/criterion_text.h"
#include "finder/fields.h"
#include "finder/tests/finder_run.h"
#include "platform/text/cp437.h"
#include "selection/search.h"

namespace tessavar::finder {
namespace {

using criteria::CriteriaSelection;
using criteria::CriterionId;
using criteria::kCriterionCount;
using testing::DemoDatabase;
using testing::DemoFolder;
using testing::RunOn;

std::string SelectionText(const CriteriaSelection& s) {
  std::string text;
  for (int c = 0; c < kCriterionCount; ++c) text += (c ? "," : "") + std::to_string(s[c]);
  return text;
}

// The screen search's devices, by name, in its order.
std::vector<std::string> ScreenSearch(const CriteriaSelection& s) {
  database::Database db = DemoDatabase();
  selection::FindMatches(db, s);
  std::vector<std::string> names;
  for (int i = 1; i <= db.matchCount; ++i)
    names.emplace_back(platform::Cp437ToUtf8(db.Device(db.matchList[i]).DeviceName()));
  return names;
}

// The names of a CSV listing of the name column alone (no name here needs
// quoting; the lines end in CR LF).
std::vector<std::string> Names(const std::string& csv) {
  std::vector<std::string> names;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) names.push_back(line.substr(0, line.find('\r')));
  return names;
}

std::vector<std::string> Found(std::vector<std::string> args) {
  args.insert(args.begin(), "find");
  args.insert(args.end(), {"--columns", "name", "--format", "csv"});
  testing::FinderResult r = RunOn(DemoFolder(), args);
  EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
  std::vector<std::string> names = Names(r.out);
  EXPECT_EQ(r.status, names.empty() ? 1 : 0);
  return names;
}

TEST(ScreenChoices, EveryChoiceAloneFindsWhatTheScreenSearchFinds) {
  for (int c = 0; c < kCriterionCount; ++c) {
    auto id = static_cast<CriterionId>(c);
    for (uint8_t slot = 0; slot < criteria::kChoiceSlots; ++slot) {
      CriteriaSelection s{};
      s[c] = slot;
      if (slot >= criteria::OfferedChoices(id)) {
        // A slot the screens never offer is no selection.
        EXPECT_EQ(RunOn(DemoFolder(), {"find", "--selection", SelectionText(s)}).status, 2);
        continue;
      }
      std::vector<std::string> expected = ScreenSearch(s);
      SCOPED_TRACE("criterion " + std::to_string(c) + " slot " + std::to_string(slot));
      EXPECT_EQ(Found({"--selection", SelectionText(s)}), expected);
      std::string name = std::string(FieldOf(id).name);
      EXPECT_EQ(Found({"--choice", name + "=" + std::to_string(slot)}), expected);
      std::string text = platform::Cp437ToUtf8(criteria::Choice(id, slot).text);
      EXPECT_EQ(Found({"--choice", name + "=" + text}), expected);
    }
  }
}

TEST(ScreenChoices, RandomSelectionsFindWhatTheScreenSearchFinds) {
  std::mt19937 random(15);
  int nonEmpty = 0;
  for (int n = 0; n < 300; ++n) {
    CriteriaSelection s{};
    int chosen = 1 + static_cast<int>(random() % 5);
    for (int k = 0; k < chosen; ++k) {
      auto c = static_cast<CriterionId>(random() % kCriterionCount);
      s[c] = static_cast<uint8_t>(random() % criteria::OfferedChoices(c));
    }
    std::vector<std::string> expected = ScreenSearch(s);
    nonEmpty += expected.empty() ? 0 : 1;
    ASSERT_EQ(Found({"--selection", SelectionText(s)}), expected) << SelectionText(s);
  }
  // The selections are not all empty-handed, or they would test little.
  EXPECT_GT(nonEmpty, 100);
}

TEST(ScreenChoices, FreeBoundsOfAChoiceFindWhatTheChoiceFinds) {
  CriteriaSelection s{};
  s[criteria::CritVio] = 1;        // ≤ 500
  s[criteria::CritBandWidth] = 2;  // 1.8 to 3
  s[criteria::CritSupply] = 2;     // DUAL
  std::vector<std::string> expected = ScreenSearch(s);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Found({"vio:..500", "gbw:1.8..3", "supply:dual"}), expected);
  EXPECT_EQ(Found({"vio:..500u", "gbw:1.8M..3M", "--choice", "supply:2"}), expected);
  EXPECT_EQ(Found({"vio<=500", "gbw=1.8..3", "supply=dual"}), expected);
  EXPECT_EQ(Found({"vio<=0.5mV", "gbw=1.8MHz..3MHz", "supply=DUAL"}), expected);
  EXPECT_EQ(Found({"vio<=500u", "gbw=1.8..3MHz", "--choice", "supply=2"}), expected);
}

// Free bounds on any numeric field, the sixteen criteria's and the
// catalogue's columns mixed, find what the device-by-device test of every
// criterion finds. The bounds are figures of random devices, so that the
// lists are not all empty.
TEST(ScreenChoices, FreeBoundsOnAnyFieldsFindWhatTheDeviceByDeviceTestFinds) {
  const database::Database& db = DemoDatabase();
  std::vector<const Field*> numeric;
  for (const Field& f : Fields())
    if (f.numeric) numeric.push_back(&f);
  std::mt19937 random(23);
  auto figureOf = [&](const Field& f) -> std::optional<double> {
    int d = 1 + static_cast<int>(random() % static_cast<unsigned>(db.DeviceCount()));
    return FieldNumber(FieldText(db, d, f));
  };
  int nonEmpty = 0;
  for (int n = 0; n < 150; ++n) {
    std::vector<std::string> words;
    std::vector<Criterion> criteria;
    int count = 1 + static_cast<int>(random() % 4);
    while (static_cast<int>(words.size()) < count) {
      const Field& f = *numeric[random() % numeric.size()];
      std::optional<double> a = figureOf(f), b = figureOf(f);
      if (!a || !b) continue;
      double low = std::min(std::fabs(*a), std::fabs(*b)),
             high = std::max(std::fabs(*a), std::fabs(*b));
      std::string name(f.name);
      std::ostringstream word;
      word.precision(17);
      switch (random() % 3) {
        case 0:
          word << name << "<=" << high;
          break;
        case 1:
          word << name << ">=" << low;
          break;
        default:
          word << name << "=" << low << ".." << high;
          break;
      }
      CriterionReading r = ReadCriterion(word.str());
      ASSERT_TRUE(r.criterion) << word.str() << ": " << r.error;
      words.push_back(word.str());
      criteria.push_back(*r.criterion);
    }
    std::vector<std::string> expected;
    for (int d = 1; d <= db.DeviceCount(); ++d) {
      bool all = true;
      for (const Criterion& c : criteria) all = all && Meets(db, d, c);
      if (all) expected.emplace_back(platform::Cp437ToUtf8(db.Device(d).DeviceName()));
    }
    nonEmpty += expected.empty() ? 0 : 1;
    std::string typed;
    for (const std::string& w : words) typed += w + " ";
    ASSERT_EQ(Found(words), expected) << typed;
  }
  EXPECT_GT(nonEmpty, 30);
}

}  // namespace
}  // namespace tessavar::finder
