// tessavar alternatives against a filter of its own over a small catalogue:
// the same count of amplifiers, and on every figure the reference has one
// at least as good (lower, higher, or a range that covers).
#include "answers/alternatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "answers/answer_options.h"
#include "answers/screen_answers.h"
#include "answers/tests/answer_run.h"
#include "database/packed_fields.h"
#include "databook/result_browser.h"
#include "finder/tests/catalogue_fixture.h"
#include "platform/pc/keys.h"
#include "platform/text/ascii_case.h"
#include "testing/device_fixture.h"
#include "testing/headless_program.h"
#include "testing/page_probe.h"
#include "testing/page_recorder.h"

namespace tessavar::answers {
namespace {

using database::ParameterId;
using finder::testing::DatabaseFolder;
using testing::RunAnswerOn;

// One row of the small catalogue. An unset optional is a figure the device doesn't have: Catalogue
// writes nothing for it, and WorseCount counts it as a miss if the reference has that figure.
struct Part {
  std::string name;
  std::string_view amps;  // "SING", "DUAL", "QUAD"
  std::optional<double> vio, gbw, sr, icc;
  std::optional<std::pair<int, int>> temperature;
  // The single supply range; 999 to 999 is none.
  std::optional<std::pair<double, double>> single = std::nullopt;
};

// The order matters: devices are added in it, and the screen test reaches a part by pressing Down
// as often as its index, nine times for BEST.
const std::vector<Part> kParts = {
    {"REF", "DUAL", 100, 1, 0.5, 2, {{-40, 85}}},
    {"SAME", "DUAL", 100, 1, 0.5, 2, {{-40, 85}}},
    {"BETTER", "DUAL", 50, 2, 1, 1, {{-55, 125}}},
    {"QUADBETTER", "QUAD", 50, 2, 1, 1, {{-55, 125}}},
    {"NOSR", "DUAL", 50, 2, std::nullopt, 1, {{-40, 85}}},
    {"SLOWER", "DUAL", 80, 0.8, 0.5, 2, {{-40, 85}}},
    {"WARM", "DUAL", 50, 2, 1, 1, {{0, 70}}},
    {"HOTTER", "DUAL", 100, 1, 0.6, 1.5, {{-25, 125}}},
    {"SPARSE", "DUAL", 60, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"BEST", "DUAL", 1, 100, 100, 0.1, {{-55, 125}}},
    {"SINGLEAMP", "SING", 100, 1, 0.5, 2, {{-40, 85}}},
    {"QDUALONLY", "QUAD", 100, 1, 0.5, 2, {{-40, 85}}, {{999, 999}}},
    {"QWIDE", "QUAD", 100, 1, 0.5, 2, {{-40, 85}}, {{3, 36}}},
    {"QNARROW", "QUAD", 100, 1, 0.5, 2, {{-40, 85}}, {{4, 16}}},
};

// Default stream formatting drops trailing zeros and keeps six significant digits, which is enough
// for the table: 100.0 gives 100 and 0.5 gives 0.5.
std::string Text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Finds the byte by decoding each value until one has this amplifier count, so the table doesn't
// depend on the encoding. It throws when none fits, as a wrong byte would put the part among the
// wrong candidates.
uint8_t PackageByteOf(std::string_view amps) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int v = 0; v < 256; ++v)
    if (database::DecodePackageByte(static_cast<uint8_t>(v)).amplifiersPerPackage == amps)
      return static_cast<uint8_t>(v);
  throw std::invalid_argument("no package byte");
}

::tessavar::testing::DeviceFixture Catalogue() {
  ::tessavar::testing::DeviceFixture f;
  for (const Part& p : kParts) {
    // The second argument is the same for every part; the amplifier count that tells them apart
    // goes in with the package byte.
    int d = f.AddDevice(p.name, "DUAL");
    f.SetPackageByte(d, PackageByteOf(p.amps));
    auto set = [&](ParameterId id, std::optional<double> v) {
      if (v) f.Set(d, id, Text(*v));
    };
    set(ParameterId::VioMax25, p.vio);
    set(ParameterId::Bandwidth25, p.gbw);
    set(ParameterId::SlewRatePos25, p.sr);
    set(ParameterId::IccMax25, p.icc);
    if (p.temperature)
      f.SetPair(d, ParameterId::TemperatureRange, Text(p.temperature->first),
                Text(p.temperature->second));
    // The 999 to 999 of QDUALONLY is stored like a real range, so the program has to recognise it
    // as none by itself. WorseCount does so by its own rule.
    if (p.single)
      f.SetPair(d, ParameterId::VccSingle, Text(p.single->first), Text(p.single->second));
  }
  return f;
}

// The filter of the test: how many figures of the reference the part is
// worse on, or none when it is no candidate at all.
std::optional<int> WorseCount(const Part& ref, const Part& p) {
  // The reference is left out by name, not by its figures, since SAME equals REF in all of them
  // and must stay a candidate. Another amplifier count rules a part out however good it is, as
  // QUADBETTER is for REF.
  if (p.name == ref.name || p.amps != ref.amps) return std::nullopt;
  int worse = 0;
  // A figure the reference lacks is not compared, an equal one passes, and one that only the part
  // lacks is a miss. NOSR thus gets 1 against REF, for its slew rate.
  auto lower = [&](std::optional<double> r, std::optional<double> v) {
    if (r && (!v || *v > *r)) ++worse;
  };
  auto higher = [&](std::optional<double> r, std::optional<double> v) {
    if (r && (!v || *v < *r)) ++worse;
  };
  lower(ref.vio, p.vio);
  higher(ref.gbw, p.gbw);
  higher(ref.sr, p.sr);
  lower(ref.icc, p.icc);
  // A part with 999 as its low end is treated just like one without a range.
  auto range = [](const Part& part) {
    return part.single && part.single->first != 999 ? part.single : std::nullopt;
  };
  // Each end counts as a figure of its own, so a missing range costs two. Against QWIDE's 3 to 36,
  // QNARROW's 4 to 16 is worse at both ends and gets 2; with QNARROW as the reference, QWIDE gets
  // 0.
  if (auto r = range(ref)) {
    auto v = range(p);
    if (!v || v->first > r->first) ++worse;
    if (!v || v->second < r->second) ++worse;
  }
  // Both ends count here too: against REF's -40 to 85, WARM's 0 to 70 gives 2 and HOTTER's -25 to
  // 125 gives 1.
  if (ref.temperature) {
    if (!p.temperature || p.temperature->first > ref.temperature->first) ++worse;
    if (!p.temperature || p.temperature->second < ref.temperature->second) ++worse;
  }
  return worse;
}

// The names of one listing, split by whether a row says what the device fails. Sets drop the
// order, which AlternativesListing checks.
struct Listed {
  std::set<std::string> matches, near;
};

// Sorts the rows of a CSV listing by their last field. The header decides whether that field is
// the fails column; without it each row is a match.
Listed ListedIn(const std::string& csv) {
  Listed l;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  bool withFails = line.find(",fails") != std::string::npos;
  while (std::getline(lines, line)) {
    // Rows end in CR LF and getline removes only the LF. A CR left behind would make an empty
    // fails field look filled and turn a match into a near one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name = line.substr(0, line.find(','));
    // Only whether the last field is empty matters, not its words.
    std::string fails = withFails ? line.substr(line.rfind(',') + 1) : "";
    (fails.empty() ? l.matches : l.near).insert(name);
  }
  return l;
}

class Alternatives : public ::testing::TestWithParam<std::string> {};

// Runs the command for one reference at three near limits and compares both lists with what
// WorseCount predicts from the table alone, so the two share no comparing code.
TEST_P(Alternatives, AreThoseOfAnIndependentFilter) {
  ::tessavar::testing::DeviceFixture f = Catalogue();
  DatabaseFolder folder(f.db);
  // The result is dereferenced unchecked, so each name in the instantiation below must be in
  // kParts.
  const Part& ref = *std::find_if(kParts.begin(), kParts.end(),
                                  [&](const Part& p) { return p.name == GetParam(); });
  for (int near : {0, 1, 2}) {
    Listed expected;
    for (const Part& p : kParts) {
      std::optional<int> worse = WorseCount(ref, p);
      if (!worse) continue;
      // For REF the matches are SAME, BETTER and BEST at each limit. A limit of 1 adds SLOWER,
      // HOTTER and NOSR as near ones, 2 adds WARM as well, and SPARSE with its five misses stays
      // out.
      if (*worse == 0) expected.matches.insert(p.name);
      if (*worse > 0 && *worse <= near) expected.near.insert(p.name);
    }
    auto r = RunAnswerOn(folder.path(), {"alternatives", ref.name, "--near", std::to_string(near),
                                         "--format", "csv"});
    Listed listed = ListedIn(r.out);
    EXPECT_EQ(listed.matches, expected.matches) << ref.name << " --near " << near << "\n" << r.out;
    EXPECT_EQ(listed.near, expected.near) << ref.name << " --near " << near << "\n" << r.out;
    // Near ones don't make a success: the status is 1 whenever no part matches fully.
    EXPECT_EQ(r.status, expected.matches.empty() ? 1 : 0) << r.err;
  }
}

// REF has every figure; SPARSE only its offset; BEST has no alternative;
// HOTTER a range that REF's does not cover at the top; the quads a single
// supply range or none (999 to 999).
INSTANTIATE_TEST_SUITE_P(Parts, Alternatives,
                         ::testing::Values("REF", "SPARSE", "BEST", "HOTTER", "WARM", "NOSR",
                                           "QDUALONLY", "QWIDE", "QNARROW"));

TEST(AlternativesListing, ClosestFirstAndTheNearSayWhichFigureAndByHowMuch) {
  ::tessavar::testing::DeviceFixture f = Catalogue();
  DatabaseFolder folder(f.db);
  auto r = RunAnswerOn(folder.path(), {"alternatives", "REF", "--near", "1", "--format", "csv",
                                       "--columns", "name"});
  // BEST's 18.2 is 2 ln 100 for offset and bandwidth, ln 200 for slew rate, ln 20 for supply
  // current and 0.70 for the temperature ends. HOTTER's 1.33 is ln 1.2 + ln(2/1.5) + ln(40/25) +
  // ln(125/85).
  EXPECT_EQ(r.status, 0);
  // Distances, sums of |ln(figure / REF's)|: SAME 0; BETTER 4 ln 2 + ln(55/40)
  // + ln(125/85) = 3.477; SLOWER 2 ln(1/0.8) = 0.446. The near ones by their
  // largest miss: SLOWER x1.25, HOTTER 40/25 = x1.6, NOSR without a figure.
  EXPECT_EQ(r.out.substr(0, r.out.find("NOSR")),
            "name,distance,fails\r\nSAME,0,\r\nBETTER,3.48,\r\nBEST,18.2,\r\n"
            "SLOWER,0.446,gbw 0.8 < 1 MHz (\xC3\x97"
            "1.25)\r\nHOTTER,1.33,TemperatureMin -25 > -40 \xC2\xB0"
            "C\r\n");
  // NOSR's 3.08 is 3 ln 2 = 2.08 for offset, bandwidth and supply current, plus 1 for the slew
  // rate it lacks.
  EXPECT_NE(r.out.find("NOSR,3.08,sr not available"), std::string::npos) << r.out;
}

TEST(AlternativesListing, NoAlternativeIsStatusOneWithTheNearStillListed) {
  ::tessavar::testing::DeviceFixture f = Catalogue();
  DatabaseFolder folder(f.db);
  auto r = RunAnswerOn(folder.path(), {"alternatives", "BEST", "--near", "2", "--format", "table"});
  EXPECT_EQ(r.status, 1);
  // BETTER comes closest to BEST and is still worse on four figures, so a limit of 2 lists
  // nothing.
  EXPECT_NE(r.out.find("Near alternatives, worse on at most 2 figures: 0"), std::string::npos)
      << r.out;
  // With one figure compared no part can miss more than one, so a near limit of 1 lets in every
  // other dual part.
  r = RunAnswerOn(folder.path(),
                  {"alternatives", "BEST", "--only", "vio", "--near", "1", "--format", "table"});
  EXPECT_EQ(r.status, 1);
  // The literal is split because the digits of 50 would otherwise be read as part of the hex
  // escape before them.
  EXPECT_NE(r.out.find("vio 50 > 1 \xC2\xB5V (\xC3\x97"
                       "50)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("0 alternatives to BEST on 1 figure, "), std::string::npos) << r.err;
}

TEST(AlternativesListing, OnlyComparesTheFiguresNamed) {
  ::tessavar::testing::DeviceFixture f = Catalogue();
  DatabaseFolder folder(f.db);
  // On the offset alone, every dual part at 100 uV or less.
  auto r = RunAnswerOn(folder.path(), {"alternatives", "REF", "--only", "vio", "--format", "csv"});
  // SPARSE matches here although it misses five figures in the full comparison, as its offset of
  // 60 is the only one asked about.
  EXPECT_EQ(ListedIn(r.out).matches, (std::set<std::string>{"SAME", "BETTER", "NOSR", "SLOWER",
                                                            "WARM", "HOTTER", "SPARSE", "BEST"}));
  EXPECT_EQ(r.out.substr(0, r.out.find("\r\n")), "name,amps,vio (\xC2\xB5V),distance");
  r = RunAnswerOn(folder.path(), {"alternatives", "REF", "--only", "gbw,TemperatureMin", "--format",
                                  "json", "--limit", "1"});
  EXPECT_NE(r.out.find("\"TemperatureMin\": -40"), std::string::npos) << r.out;
}

TEST(AlternativesListing, WrongUsage) {
  ::tessavar::testing::DeviceFixture f = Catalogue();
  DatabaseFolder folder(f.db);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string_view says;
  };
  // Status 2 is a question wrongly put; 1 is one that is well formed but that this database can't
  // answer, such as an unknown name or a reference without the figure.
  for (const Case& c : std::vector<Case>{
           {{"alternatives"}, 2, "one device name"},
           {{"alternatives", "REF", "SAME"}, 2, "one device name"},
           {{"alternatives", "NOPE"}, 1, "no device named 'NOPE'"},
           {{"alternatives", "REF", "--only", "bogus"}, 2, "unknown parameter 'bogus'"},
           {{"alternatives", "REF", "--only", "tech"}, 2, "no figure that is better one way"},
           {{"alternatives", "REF", "--margin", "2"}, 2, "unknown option '--margin'"},
           {{"alternatives", "SPARSE", "--only", "gbw"}, 1, "has no figure to compare"},
       }) {
    auto r = RunAnswerOn(folder.path(), c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// On a catalogue: the same amplifiers by the catalogue's count and, unless
// any will do, the same package (letter case aside), as the rows say.
TEST(AlternativesOnACatalogue, KeepThePackageUnlessAnyWillDo) {
  database::Database db = finder::testing::CatalogueDatabase();
  // Devices are numbered from 1 and the rows from 0, hence the d - 1 below.
  const auto& rows = finder::testing::FixtureRows();
  for (int reference = 1; reference <= db.DeviceCount(); ++reference) {
    for (PackageRule rule : {PackageRule::Same, PackageRule::Any}) {
      const auto& ref = rows[reference - 1];
      SCOPED_TRACE(ref.part + (rule == PackageRule::Any ? " any package" : ""));
      ComparisonsReading compared = ComparisonsOf(db, reference, std::string("vio"));
      // The figure is narrowed to the offset so that the expected set needs a single comparison.
      // That comparison dereferences the offset of both rows, so each fixture row must have one.
      ASSERT_EQ(compared.comparisons.size(), 1u);
      std::set<int> expected;
      for (int d = 1; d <= db.DeviceCount(); ++d) {
        const auto& s = rows[d - 1];
        bool samePackage = platform::SameIgnoringCase(s.package, ref.package);
        if (d != reference && s.amplifiers == ref.amplifiers && *s.vio <= *ref.vio &&
            (rule == PackageRule::Any || samePackage))
          expected.insert(d);
      }
      std::set<int> found;
      for (const Alternative& a :
           FindAlternatives(db, reference, compared.comparisons, 0, rule).matches)
        found.insert(a.device);
      EXPECT_EQ(found, expected);
    }
  }
  std::vector<std::string> args = {"SGL-ONLY-A", "--any-package"};
  AnswerOptionsReading r = ReadAnswerOptions(Question::Alternatives, args);
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.anyPackage);
  args = {"SGL-ONLY-A", "--any-package=yes"};
  EXPECT_NE(ReadAnswerOptions(Question::Alternatives, args).error.find("takes no value"),
            std::string::npos);
}

TEST(ComparableFields, AreTheFiguresThatAreBetterOneWayOnce) {
  // Names are looked up one by one rather than the whole list compared, so a further comparable
  // field doesn't break the test.
  std::vector<std::string_view> names;
  for (const finder::Field* f : ComparableFields()) names.push_back(f->name);
  for (std::string_view n : {"vio", "gbw", "sr", "icc", "cmrr", "TemperatureMin", "TemperatureMax",
                             "VccSingleMin", "VccDualMax", "VioMaxTemp"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  // The short name stands for its catalogue column; texts and counts are out.
  for (std::string_view n :
       {"VioMax25", "Bandwidth25", "tech", "amps", "name", "vccmin", "ChopperFrequency"})
    EXPECT_EQ(std::find(names.begin(), names.end(), n), names.end()) << n;
}

// A on a data sheet lists in the browser what tessavar alternatives lists,
// in its order; Esc gives the sheet back. A part without alternatives says
// so on the status row. F1 on the sheet tells the key.
TEST(AlternativesOnTheScreen, AreThoseOfTheCommandAndEscGivesTheSheetBack) {
  namespace key = platform::key;
  using platform::KeyPress;
  using ::tessavar::testing::RowText;
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an
  // empty string.
  auto trimmed = [](std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
  for (std::string name : {"REF", "BEST"}) {
    SCOPED_TRACE(name);
    ::tessavar::testing::DeviceFixture f = Catalogue();
    f.SelectAll();
    DatabaseFolder folder(f.db);
    std::vector<std::string> expected = testing::NamesOfCsv(
        RunAnswerOn(folder.path(), {"alternatives", name, "--format", "csv"}).out);
    ASSERT_LE(expected.size(), 10u);  // one page of the browser

    ::tessavar::testing::HeadlessScreen h;
    ::tessavar::testing::PageRecorder recorder;
    recorder.Attach(h);
    auto position =
        std::find_if(kParts.begin(), kParts.end(), [&](const Part& p) { return p.name == name; }) -
        kParts.begin();
    for (auto i = 0; i < position; ++i) h.console.Press(KeyPress::Extended(key::kDown));
    // Without alternatives the sheet stays, and F1 follows on it.
    const bool none = expected.empty();
    // A opens the list only if there is one, so the extra Esc that closes it is sent only then.
    // After F1, the three Esc leave the help, the sheet and the browser.
    std::vector<KeyPress> keys = {KeyPress::Plain(key::kEnter), KeyPress::Plain('A')};
    if (!none) keys.push_back(KeyPress::Plain(key::kEsc));
    for (KeyPress k : {KeyPress::Extended(key::kF1), KeyPress::Plain(key::kEsc),
                       KeyPress::Plain(key::kEsc), KeyPress::Plain(key::kEsc)})
      keys.push_back(k);
    // All keys are queued beforehand because BrowseResults returns only when the last Esc has left
    // it.
    for (KeyPress k : keys) h.console.Press(k);
    // A named object, since the browser is given its address and it must live through the call.
    const databook::AlternativesFinder alternatives = AlternativesForScreens;
    EXPECT_EQ(databook::BrowseResults(h.screen, f.db, {.alternatives = &alternatives}),
              screen::Outcome::Back);
    const std::vector<platform::Page>& shots = recorder.shots;
    // One page is recorded per key, showing what that key meets. Shot position is therefore the
    // list before Enter, position + 1 the sheet before A, and position + 2 what A brought up.
    ASSERT_EQ(shots.size(), static_cast<size_t>(position) + keys.size());
    const platform::Page& sheet = shots[position + 1];
    const platform::Page& listed = shots[position + 2];
    const platform::Page& sheetAgain = shots[position + 3];
    // Without the list's Esc the help comes one shot earlier. Shot position + 3 is then the help
    // and not the sheet, so sheetAgain is compared only when there are alternatives.
    const platform::Page& help = shots[position + (none ? 3 : 4)];
    EXPECT_NE(RowText(sheet, 8).find(name), std::string::npos);
    if (expected.empty()) {
      EXPECT_EQ(trimmed(RowText(listed, 24)),
                "No device is as good as " + name + " on every figure it has");
    } else {
      std::vector<std::string> names;
      // These ten rows hold one page of names, which is why more than ten expected names stop the
      // test above; blank rows are skipped.
      for (int row = 9; row <= 18; ++row)
        if (std::string n = trimmed(RowText(listed, row, 2, 12)); !n.empty()) names.push_back(n);
      EXPECT_EQ(names, expected);
      EXPECT_EQ(sheetAgain, sheet);
    }
    std::string helpText;
    for (int row = 4; row <= 25; ++row) helpText += RowText(help, row) + "\n";
    for (const char* text : {"A: the devices", "alternatives NAME", "--classic"})
      EXPECT_NE(helpText.find(text), std::string::npos) << text;
    // The match list is the browser's own again.
    EXPECT_EQ(f.db.matchCount, f.db.DeviceCount());
  }
}

}  // namespace
}  // namespace tessavar::answers
