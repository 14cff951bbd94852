// A catalogue database's supply ranges and facts, each search path against
// a filter of the tests' own over the devices' rows: the screens' search,
// the device-by-device judge, the live counts' own bounds and the finder
// (with and without near misses) take one supply rule; the finder's facts
// (maker, package, rri, rro, noise1k) select and list as the rows say.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <regex>
#include <sstream>

#include "criteria/criteria.h"
#include "finder/find_command.h"
#include "finder/tests/catalogue_fixture.h"
#include "selection/live_counts.h"
#include "selection/search.h"
#include "testing/device_fixture.h"

namespace tessavar::finder {
namespace {

using testing::FixtureRow;
using testing::FixtureRows;
using testing::Range;

// The supply rule written out: the type asks for its range and the voltages
// read it; without a type the range the device was measured with (the only
// one where it has one); no range meets no voltage bound.
std::optional<Range> TestedRange(const FixtureRow& s, std::string_view type) {
  // An asked type returns its own range even when that is empty; the other range never stands in
  // for it.
  if (type == "SINGLE") return s.single;
  if (type == "DUAL") return s.dual;
  // With both ranges and no type asked, the measured supply picks: BOTH-DUAL-D is read as 1.35..6
  // V, BOTH-SINGLE-C as 3..36 V. Anything but "DUAL" falls to the single range.
  if (s.single && s.dual) return s.measured == "DUAL" ? s.dual : s.single;
  return s.single ? s.single : s.dual;
}

// One question put to every search path. An empty type or an empty optional asks nothing.
struct SupplyAsk {
  std::string_view type;       // "SINGLE", "DUAL" or "" (any)
  std::optional<double> down;  // vccmin at most
  std::optional<double> up;    // vccmax at least
};

// The type is checked before the voltages, so a device lacking the asked range fails even without
// a voltage bound. NO-RANGE-E passes only when nothing at all is asked. Both bounds include their
// limit: for DUAL with down 2.0, DUAL-ONLY-B passes with its minimum of exactly 2.
bool Passes(const FixtureRow& s, const SupplyAsk& a) {
  if (a.type == "SINGLE" && !s.single) return false;
  if (a.type == "DUAL" && !s.dual) return false;
  std::optional<Range> r = TestedRange(s, a.type);
  if (a.down && !(r && r->minimum <= *a.down)) return false;
  if (a.up && !(r && r->maximum >= *a.up)) return false;
  return true;
}

// Device numbers start at 1 in the order of the rows, so row 0 is device 1. The comparisons depend
// on the fixture loading its rows in this order.
std::vector<int> Expected(const std::function<bool(const FixtureRow&)>& passes) {
  std::vector<int> devices;
  for (size_t i = 0; i < FixtureRows().size(); ++i)
    if (passes(FixtureRows()[i])) devices.push_back(static_cast<int>(i) + 1);
  return devices;
}

// Reads the words as criteria in their order. A word that is refused fails the test and is left
// out, so the list can be shorter than the words.
std::vector<Criterion> Read(const std::vector<std::string>& words) {
  std::vector<Criterion> criteria;
  for (const std::string& w : words) {
    CriterionReading r = ReadCriterion(w);
    EXPECT_TRUE(r.criterion) << w << ": " << r.error;
    if (r.criterion) criteria.push_back(std::move(*r.criterion));
  }
  return criteria;
}

// The matches stand in places 1 to matchCount of the list, so place 0 is skipped and anything
// after the count is ignored.
std::vector<int> MatchList(const database::Database& db) {
  return {db.matchList.begin() + 1, db.matchList.begin() + 1 + db.matchCount};
}

// The slot of a choice with the bound given (slot 0, "ANY", for none).
uint8_t SlotOf(criteria::CriterionId id, std::optional<double> bound) {
  if (!bound) return 0;
  // The lowest voltage is asked as "at most", so its bound is the choice's high end; for the
  // highest voltage it is the low end. The comparison is exact, so a test may use only voltages
  // that the screen offers; another one fails the test and falls back to slot 0.
  for (uint8_t slot = 1; slot < criteria::OfferedChoices(id); ++slot) {
    const criteria::CriterionChoice& c = criteria::Choice(id, slot);
    if ((id == criteria::CritVccMin ? c.high : c.low) == *bound) return slot;
  }
  ADD_FAILURE() << "no slot for " << *bound;
  return 0;
}

// Three types, four lower and four upper bounds make 48 questions. Each is put to the screens'
// search, the judge, the own bounds and the finder with and without near misses, and all must give
// the list that Passes gives.
TEST(CatalogueSupply, EverySearchPathTakesTheRangeTheSupplyTypePicks) {
  database::Database db = testing::CatalogueDatabase();
  for (std::string_view type : {"", "SINGLE", "DUAL"}) {
    for (std::optional<double> down : {std::optional<double>(), std::optional<double>(2.0),
                                       std::optional<double>(3.0), std::optional<double>(5.0)}) {
      for (std::optional<double> up : {std::optional<double>(), std::optional<double>(5.0),
                                       std::optional<double>(15.0), std::optional<double>(25.0)}) {
        SupplyAsk ask{type, down, up};
        SCOPED_TRACE(std::string("type '") + std::string(type) + "' down " +
                     (down ? std::to_string(*down) : "-") + " up " +
                     (up ? std::to_string(*up) : "-"));
        std::vector<int> expected = Expected([&](const FixtureRow& s) { return Passes(s, ask); });

        criteria::CriteriaSelection selection{};
        // The choice slots of the supply criterion: 0 for any, 1 for single, 2 for dual.
        selection[criteria::CritSupply] = type.empty() ? 0 : type == "SINGLE" ? 1 : 2;
        selection[criteria::CritVccMin] = SlotOf(criteria::CritVccMin, down);
        selection[criteria::CritVccMax] = SlotOf(criteria::CritVccMax, up);
        // Each search leaves its result in the database's own match list, so the list has to be
        // compared before the next search runs.
        selection::FindMatches(db, selection);
        EXPECT_EQ(MatchList(db), expected) << "the screens' search";
        std::vector<int> judged;
        for (int d = 1; d <= db.DeviceCount(); ++d)
          if (selection::DevicePasses(db, d, selection)) judged.push_back(d);
        EXPECT_EQ(judged, expected) << "the judge";

        // The voltages as own bounds, the type chosen on the screen.
        criteria::CriteriaSelection typeOnly{};
        // Only the type is carried over. With the voltage slots left at 0, the voltages can be
        // limited by the own bounds alone.
        typeOnly[criteria::CritSupply] = selection[criteria::CritSupply];
        selection::OwnBounds own;
        // An own bound is a closed range, so the open side needs an end: 0 below for the lowest
        // voltage, 1e300 above for the highest.
        if (down) own[criteria::CritVccMin] = selection::OwnBound{0, *down, "vccmin"};
        if (up) own[criteria::CritVccMax] = selection::OwnBound{*up, 1e300, "vccmax"};
        selection::FindMatchesWithin(db, typeOnly, own);
        EXPECT_EQ(MatchList(db), expected) << "own bounds";

        std::vector<std::string> words;
        if (!type.empty()) words.push_back("supply:" + std::string(type));
        // The bound is spelt with six decimals, so 2.0 is typed as vccmin:..2.000000.
        if (down) words.push_back("vccmin:.." + std::to_string(*down));
        if (up) words.push_back("vccmax:" + std::to_string(*up) + "..");
        std::vector<Criterion> criteria = Read(words);
        EXPECT_EQ(SearchDevices(db, criteria, 0).matches, expected) << "the finder";
        // Allowing one failed criterion must not let near misses slip in among the matches.
        EXPECT_EQ(SearchDevices(db, criteria, 1).matches, expected) << "the finder with --near";
      }
    }
  }
}

// The classic files keep their one supply text and its rule: a SINGL/DUAL
// device is single-supply, a DUAL/SINGL one dual, whatever ranges it holds.
TEST(ClassicSupply, TheSupplyTextDecidesAsBefore) {
  ::tessavar::testing::DeviceFixture f;
  // All four devices get the same two ranges, 3..30 V single and 2..18 V dual, so only the supply
  // text can make their results differ. They become devices 1 to 4 in this order.
  for (const char* type : {"SINGLE", "DUAL", "SINGL/DUAL", "DUAL/SINGL"}) {
    int d = f.AddDevice(type, type);
    f.SetPair(d, database::ParameterId::VccSingle, "3", "30");
    f.SetPair(d, database::ParameterId::VccDual, "2", "18");
  }
  const std::pair<std::vector<std::string>, std::vector<int>> cases[] = {
      {{"supply:single"}, {1, 3}},
      {{"supply:dual"}, {2, 4}},
      {{"supply:dual", "vccmin:..2"}, {2, 4}},
      {{"supply:single", "vccmin:..2"}, {}},
      {{"vccmin:..2"}, {2, 4}},  // the dual devices' ±2 V
      {{"vccmax:20.."}, {1, 3}},
  };
  // As examples, vccmin:..2 finds devices 2 and 4, whose dual range starts at 2, while the single
  // range's 3 is too high; vccmax:20.. finds 1 and 3, since 30 reaches 20 and 18 does not.
  for (const auto& [words, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(words));
    std::vector<Criterion> criteria = Read(words);
    EXPECT_EQ(SearchDevices(f.db, criteria, 0).matches, expected);
    EXPECT_EQ(SearchDevices(f.db, criteria, 1).matches, expected);
  }
}

TEST(CatalogueSupply, ANearMissOnAVoltageIsTheRangeTheTypePicks) {
  database::Database db = testing::CatalogueDatabase();
  // BOTH-SINGLE-C: single 3..36 V, dual ±1.5..18 V; with supply:dual its
  // lowest voltage is the dual range's 1.5, which misses ..1 by 1.5 times.
  std::vector<Criterion> criteria = Read({"supply:dual", "vccmin:..1"});
  // The last argument is the number of criteria a device may fail and still be listed as a near
  // miss.
  Search s = SearchDevices(db, criteria, 1);
  auto miss =
      std::find_if(s.misses.begin(), s.misses.end(), [](const Found& f) { return f.device == 3; });
  // The search must have found device 3 before the iterator is read, so this check ends the test
  // where the others would let it go on.
  ASSERT_NE(miss, s.misses.end());
  // The entries of failed are places in the criteria list. The supply range is worked out from the
  // whole list, because the voltage criterion alone does not tell that dual was asked for.
  Failure f = FailureOf(db, 3, criteria[miss->failed.at(0)], SupplyRangeOf(criteria));
  EXPECT_EQ(f.number, 1.5);
  EXPECT_EQ(f.ratio, 1.5);
}

// The facts as criteria, each against the rows.
struct FactCase {
  // The words go through the finder's reader, while passes is written by hand against the rows, so
  // the two sides share no search code.
  std::vector<std::string> words;
  std::function<bool(const FixtureRow&)> passes;
};

// Looks for the pattern anywhere in the text, letter case ignored, unless it is anchored: "texas"
// finds "Texas Instruments", but "^ti$" finds only "TI". An unknown text is empty and matches
// nothing, not even ".*", so A-LONG-PART-NUMBER-F has no maker to find.
bool Found_(const std::string& text, const std::string& pattern) {
  return !text.empty() &&
         std::regex_search(text, std::regex(pattern, std::regex::ECMAScript | std::regex::icase));
}

TEST(CatalogueFacts, CriteriaOnTheFactsFindWhatTheRowsSay) {
  database::Database db = testing::CatalogueDatabase();
  const FactCase cases[] = {
      {{"maker:texas"}, [](const FixtureRow& s) { return Found_(s.maker, "texas"); }},
      {{"maker:^ti$"}, [](const FixtureRow& s) { return Found_(s.maker, "^ti$"); }},
      {{"maker:ti|maxim"}, [](const FixtureRow& s) { return Found_(s.maker, "ti|maxim"); }},
      {{"maker:.*"}, [](const FixtureRow& s) { return !s.maker.empty(); }},
      {{"package:soic-?8"}, [](const FixtureRow& s) { return Found_(s.package, "soic-?8"); }},
      {{"package:^SOT"}, [](const FixtureRow& s) { return Found_(s.package, "^sot"); }},
      {{"rri:yes"}, [](const FixtureRow& s) { return s.rri == 1; }},
      {{"rri:NO"}, [](const FixtureRow& s) { return s.rri == 0; }},
      {{"rro:no"}, [](const FixtureRow& s) { return s.rro == 0; }},
      {{"noise1k:..10n"}, [](const FixtureRow& s) { return s.noise1k && *s.noise1k <= 10; }},
      {{"noise1k<=10"}, [](const FixtureRow& s) { return s.noise1k && *s.noise1k <= 10; }},
      {{"noise1k:9.99"}, [](const FixtureRow& s) { return s.noise1k == 9.99; }},
      {{"noise1k:10n..12.5n"},
       [](const FixtureRow& s) { return s.noise1k && *s.noise1k >= 10 && *s.noise1k <= 12.5; }},
      {{"amps:8"}, [](const FixtureRow& s) { return s.amplifiers == 8; }},
      {{"maker:ti", "rri:yes", "noise1k:..10"},
       [](const FixtureRow& s) {
         return Found_(s.maker, "ti") && s.rri == 1 && s.noise1k && *s.noise1k <= 10;
       }},
  };
  for (const FactCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    std::vector<Criterion> criteria = Read(c.words);
    EXPECT_EQ(SearchDevices(db, criteria, 0).matches, Expected(c.passes));
    EXPECT_EQ(SearchDevices(db, criteria, 1).matches, Expected(c.passes));
  }
}

// The ratio is the device's figure over the bound missed, here 10 over 9. Device 4 has no noise
// figure, so its failure carries no number and the description says so.
TEST(CatalogueFacts, ANearMissOnNoiseIsExact) {
  database::Database db = testing::CatalogueDatabase();
  std::vector<Criterion> criteria = Read({"noise1k:..9n"});
  Failure f = FailureOf(db, 3, criteria[0]);  // 10 nV/√Hz
  EXPECT_EQ(f.number, 10);
  EXPECT_DOUBLE_EQ(*f.ratio, 10 / 9.0);
  Failure unknown = FailureOf(db, 4, criteria[0]);
  EXPECT_FALSE(unknown.number);
  EXPECT_EQ(unknown.description, "noise1k not available");
}

// Device 5 has neither range, so its type is reported as not available, while device 2, which has
// only the dual range, is reported as DUAL. The two cases must not read alike.
TEST(CatalogueSupply, ADeviceWithNoRangeShowsNoSupplyType) {
  database::Database db = testing::CatalogueDatabase();
  std::vector<Criterion> criteria = Read({"supply:single"});
  EXPECT_EQ(FailureOf(db, 5, criteria[0]).description, "supply is not available");
  EXPECT_EQ(FailureOf(db, 2, criteria[0]).description, "supply is DUAL");
}

// Each refusal is known by a part of its message, so the rest of the wording may change. The
// pattern of 1001 letters is one longer than the limit the message names.
TEST(CatalogueFacts, PatternsAndAnswersThatCannotBeAreRefused) {
  for (auto [typed, message] : {
           std::pair<std::string, std::string>{"maker:(a)\\1", "back-references"},
           {"package:(", "not a regular expression"},
           {"maker:" + std::string(1001, 'a'), "more than the 1000"},
           {"rri:maybe", "rri takes yes or no"},
       }) {
    CriterionReading r = ReadCriterion(typed);
    EXPECT_FALSE(r.criterion) << typed;
    EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
  }
}

// Runs the find command and hands back its status, with the output and the error text replacing
// whatever out and err held. Empty columns leave the option unset, so the command's default
// columns are listed.
Outcome Find(const database::Database& db, std::vector<std::string> words, Format format,
             std::string columns, std::string& out, std::string& err, size_t width = 0) {
  Options options;
  options.words = std::move(words);
  if (!columns.empty()) options.columns = columns;
  std::ostringstream o, e;
  Outcome outcome = RunFind(options, db, format, o, e, width);
  out = o.str();
  err = e.str();
  return outcome;
}

TEST(CatalogueFacts, ColumnsListTheFactsAndTheFullPartNumber) {
  database::Database db = testing::CatalogueDatabase();
  std::string out, err;
  Find(db, {"noise1k:..9.99"}, Format::Csv, "name,maker,package,rri,rro,noise1k,amps,datasheet",
       out, err);
  // The bound takes in F at exactly 9.99 and leaves out C at 10; D has no figure. Devices come in
  // database order, not by noise, and F's unknown maker, rri and rro are empty fields between
  // their commas.
  EXPECT_EQ(out,
            "name,maker,package,rri,rro,noise1k (nV/\xE2\x88\x9AHz),amps,datasheet\r\n"
            "SGL-ONLY-A,TI,SOIC-8,yes,yes,8,1,https://example.com/SGL-ONLY-A.pdf\r\n"
            "NO-RANGE-E,TI,SOIC-8,no,no,3.2,4,https://example.com/NO-RANGE-E.pdf\r\n"
            "A-LONG-PART-NUMBER-F(TOKMAS),,soic-8,,,9.99,1,"
            "https://example.com/A-LONG-PART-NUMBER-F(TOKMAS).pdf\r\n");
  Find(db, {"maker:maxim"}, Format::Json, "", out, err);
  // EIGHT-G is the only Maxim device, so it is the first entry. No columns were asked for, so this
  // also shows that the defaults include the facts.
  nlohmann::json device = nlohmann::json::parse(out)["devices"].at(0);
  EXPECT_EQ(device["name"], "EIGHT-G");
  EXPECT_EQ(device["maker"], "Maxim");
  EXPECT_EQ(device["package"], "TQFN-24");
  EXPECT_EQ(device["rri"], "yes");
  EXPECT_EQ(device["noise1k"], 20);
  EXPECT_EQ(device["amps"], 8);
  EXPECT_FALSE(device.contains("partnumber"));  // the name is the full part number
}

// What the catalogue does not give is listed as nothing, not as the process
// byte's stand-in: no supply type without a range, no compensation unknown.
TEST(CatalogueFacts, UnknownProcessTextsAreListedEmpty) {
  database::Database db = testing::CatalogueDatabase();
  std::string out, err;
  Find(db, {"vio:..100"}, Format::Csv, "name,SupplyType,Compensation", out, err);
  // D and G fall out with a vio of 200 and 1000. With both ranges, the measured supply is named
  // first: C was measured single and reads SINGL/DUAL, F was measured dual and reads DUAL/SINGL.
  EXPECT_EQ(out,
            "name,SupplyType,Compensation\r\n"
            "SGL-ONLY-A,SINGLE,YES\r\n"
            "DUAL-ONLY-B,DUAL,NO\r\n"
            "BOTH-SINGLE-C,SINGL/DUAL,\r\n"
            "NO-RANGE-E,,\r\n"
            "A-LONG-PART-NUMBER-F(TOKMAS),DUAL/SINGL,\r\n")
      << err;
}

TEST(CatalogueFacts, ATableCutsThePartNumbersOnlyWhereTheWidthAsks) {
  database::Database db = testing::CatalogueDatabase();
  std::string out, err;
  Find(db, {"vio:80"}, Format::Table, "name,vio", out, err, 80);
  EXPECT_EQ(out,
            "name                          vio (\xC2\xB5V)\n"
            "A-LONG-PART-NUMBER-F(TOKMAS)        80\n");
  // The vio column takes 8 places and the gap 2, so a width of 30 leaves 20 for the name: 19
  // letters and the ellipsis. Uncut, the 28 letters need 38 places, which fit in 80.
  Find(db, {"vio:80"}, Format::Table, "name,vio", out, err, 30);
  EXPECT_EQ(out,
            "name                  vio (\xC2\xB5V)\n"
            "A-LONG-PART-NUMBER-\xE2\x80\xA6        80\n");
}

TEST(CatalogueFacts, OnTheClassicFilesTheFactsFindNothingAndSaySo) {
  ::tessavar::testing::DeviceFixture f;
  f.AddDevice("OP1", "SINGLE");
  std::string out, err;
  // A search by a fact the files lack must end in failure with its own message, not in an empty
  // list that would look like a real answer.
  for (const char* word : {"maker:ti", "package:soic", "rri:yes", "rro:no", "noise1k:..10"}) {
    Outcome o = Find(f.db, {word}, Format::Csv, "", out, err);
    EXPECT_EQ(o.status, platform::ExitStatus::Failure) << word;
    EXPECT_NE(err.find("the classic database files hold no"), std::string::npos) << err;
    // The other explanation, about values, must not appear beside it.
    EXPECT_EQ(err.find("the values of"), std::string::npos) << err;
  }
  // A column of a fact is empty there; the name is the classic name.
  Find(f.db, {}, Format::Csv, "name,maker,noise1k", out, err);
  // With no criteria every device is listed, and the missing facts leave empty fields without
  // failing the command.
  EXPECT_EQ(out, "name,maker,noise1k (nV/\xE2\x88\x9AHz)\r\nOP1,,\r\n");
}

}  // namespace
}  // namespace tessavar::finder
