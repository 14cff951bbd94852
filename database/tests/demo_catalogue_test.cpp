// The demonstration catalogue of data/: it builds, loads, dumps back to the
// same text, and every choice of the criteria screens finds some of its
// devices but not all of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "database/catalogue_build.h"
#include "database/loading.h"
#include "database/lookups.h"
#include "database/packed_fields.h"
#include "database/shown_values.h"
#include "database/tests/temp_folder.h"
#include "platform/headless_console.h"

namespace tessavar::database {
namespace {

using enum ParameterId;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CatalogueSources DemoSources() {
  const std::filesystem::path data = std::filesystem::path(TESSAVAR_SOURCE_DIR) / "data";
  CatalogueSources s;
  s.catalogue = Slurp(data / "catalogue.tsv");
  s.notice = Slurp(data / "notice.txt");
  s.logo = Slurp(data / "logo.txt");
  return s;
}

// The demonstration database, built and loaded once for all tests here.
class DemoCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sources_ = new CatalogueSources(DemoSources());
    image_ = new DatabaseImage;
    Diagnostics d;
    ASSERT_TRUE(BuildDatabaseImage(*sources_, *image_, d))
        << FormatDiagnostic(d.errors.front(), "error");
    testing::TempFolder folder("demo");
    folder.Write("VELDRIN.Q", image_->q);
    folder.Write("VELDRIN.ARR", image_->arr);
    folder.Write("VELDRIN.DAT", image_->dat);
    platform::HeadlessConsole console;
    platform::Platform p(console, platform::FileSystem(folder.dir));
    db_ = new Database;
    LoadDatabase(p, *db_);
  }
  static void TearDownTestSuite() {
    delete sources_;
    delete image_;
    delete db_;
  }
  static const Database& db() { return *db_; }

  static CatalogueSources* sources_;
  static DatabaseImage* image_;
  static Database* db_;
};
CatalogueSources* DemoCatalogue::sources_ = nullptr;
DatabaseImage* DemoCatalogue::image_ = nullptr;
Database* DemoCatalogue::db_ = nullptr;

// The number a value text spells, as the search reads it: optional blanks,
// sign, digits with a decimal point, exponent; anything else gives 0.
double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (digits && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool exponent = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
      ++i, exponent = true;
    if (!exponent) return 0;
  }
  if (!digits || i != text.size()) return 0;
  return std::strtod(std::string(text.substr(start)).c_str(), nullptr);
}

bool SingleKind(const Database& db, int d) {
  auto supply = DecodeProcessByte(db.Device(d).ProcessByte()).supplyType;
  return supply == "SINGLE" || supply == "SINGL/DUAL";
}

bool InInterval(std::string_view text, double low, double high, bool naFails = true) {
  if (naFails && text == NotAvailable) return false;
  double v = std::fabs(ReadNumber(text));
  return v >= low && v <= high;
}

struct Choice {
  const char* text;
  double low, high;
};
struct Criterion {
  const char* name;
  ParameterId parameter;
  std::vector<Choice> choices;
};

// The choices of the criteria screens other than "ANY".
const std::vector<Criterion>& Criteria() {
  static const std::vector<Criterion> criteria = {
      {"VIO",
       VioMax25,
       {{"<= 500", 0, 500}, {"<= 1500", 0, 1500}, {"<= 3000", 0, 3000}, {"<= 6000", 0, 6000}}},
      {"IIB",
       IibTyp25,
       {{"<= 0.001", 0, 0.001}, {"<= 0.2", 0, 0.2}, {"<= 20", 0, 20}, {"<= 50", 0, 50}}},
      {"AVD",
       AvdMin25,
       {{">= 350", 350, 200000},
        {">= 50", 50, 200000},
        {">= 25", 25, 200000},
        {">= 10", 10, 200000},
        {">= 1", 1, 200000}}},
      {"Slew Rate",
       SlewRatePos25,
       {{">= 7", 7, 200000},
        {">= 2.5", 2.5, 200000},
        {">= 0.8", 0.8, 200000},
        {">= 0.3", 0.3, 200000},
        {">= 0.01", 0.01, 200000}}},
      {"Band Width",
       Bandwidth25,
       {{">= 3", 3, 200000},
        {"1.8 to 3", 1.8, 3},
        {"1 to 1.8", 1, 1.8},
        {"0.55 to 1", 0.55, 1},
        {"<= 0.55", 0, 0.55}}},
      {"Alpha VIO",
       AlphaVio,
       {{"<= 0.6", 0, 0.6}, {"<= 1.7", 0, 1.7}, {"<= 2.1", 0, 2.1}, {"<= 9", 0, 9}}},
      {"IIO",
       IioTyp25,
       {{"<= 0.001", 0, 0.001},
        {"0.001 to 0.02", 0.001, 0.02},
        {"0.02 to 0.1", 0.02, 0.1},
        {"0.1 to 2", 0.1, 2},
        {">= 2", 2, 200000}}},
      {"VICR",
       VicrPos25,
       {{"<= 3.5", 0, 3.5},
        {"3.5 to 4", 3.5, 4},
        {"4 to 9", 4, 9},
        {"9 to 12", 9, 12},
        {">= 12", 12, 200000}}},
      {"CMRR",
       CmrrMin25,
       {{">= 80", 80, 200000}, {"70 to 80", 70, 80}, {"65 to 70", 65, 70}, {"<= 65", 0, 65}}},
      {"IOS",
       Ios25,
       {{">= 40", 40, 200000},
        {"20 to 40", 20, 40},
        {"15 to 20", 15, 20},
        {"6 to 15", 6, 15},
        {"<= 6", 0, 6}}},
      {"ICC",
       IccMax25,
       {{"<= 0.25", 0, 0.25}, {"<= 0.3", 0, 0.3}, {"<= 1.5", 0, 1.5}, {"<= 2.5", 0, 2.5}}},
      {"Vn 10Hz",
       Noise10Hz,
       {{"<= 21", 0, 21}, {"<= 47", 0, 47}, {"<= 60", 0, 60}, {"<= 75", 0, 75}}},
      {"Vn 10KHz",
       Noise10kHz,
       {{"<= 18", 0, 18}, {"<= 25", 0, 25}, {"<= 32", 0, 32}, {"<= 43", 0, 43}}},
  };
  return criteria;
}

TEST(ReadNumberForCoverage, ReadsAsTheSearchDoes) {
  EXPECT_EQ(ReadNumber("500"), 500);
  EXPECT_EQ(ReadNumber(" -3"), -3);
  EXPECT_EQ(ReadNumber("1E6"), 1e6);
  EXPECT_EQ(ReadNumber("0.0006"), 0.0006);
  EXPECT_EQ(ReadNumber("3 "), 0);
  EXPECT_EQ(ReadNumber("abc"), 0);
  EXPECT_EQ(ReadNumber(""), 0);
}

TEST_F(DemoCatalogue, EveryChoiceFindsSomeDevicesAndNoneFindsAll) {
  const int n = db().DeviceCount;
  auto expectSome = [&](const std::string& what, int found) {
    EXPECT_GT(found, 0) << what << " finds nothing";
    EXPECT_LT(found, n) << what << " finds every device";
  };
  int single = 0;
  for (int d = 1; d <= n; ++d) single += SingleKind(db(), d) ? 1 : 0;
  expectSome("SINGLE", single);
  expectSome("DUAL", n - single);
  for (double high : {2, 3, 4, 5}) {
    int found = 0;
    for (int d = 1; d <= n; ++d) {
      auto supply = PairValue(db(), d, SingleKind(db(), d) ? VccSingle : VccDual);
      found += InInterval(supply.minimum, 0, high, false) ? 1 : 0;
    }
    expectSome("Down to " + std::to_string(high) + " V", found);
  }
  for (double low : {5, 10, 15, 20, 25}) {
    int found = 0;
    for (int d = 1; d <= n; ++d) {
      auto supply = PairValue(db(), d, SingleKind(db(), d) ? VccSingle : VccDual);
      found += InInterval(supply.maximum, low, 999, false) ? 1 : 0;
    }
    expectSome("Up to " + std::to_string(low) + " V", found);
  }
  for (const auto& criterion : Criteria()) {
    for (const auto& choice : criterion.choices) {
      int found = 0;
      for (int d = 1; d <= n; ++d)
        found += InInterval(Value(db(), d, criterion.parameter), choice.low, choice.high) ? 1 : 0;
      expectSome(std::string(criterion.name) + " " + choice.text, found);
    }
  }
}

TEST_F(DemoCatalogue, ReadsLikeADataBook) {
  const int n = db().DeviceCount;
  EXPECT_GE(n, 550);
  EXPECT_LE(n, 650);
  std::set<std::string> names, technologies, counts;
  std::set<std::pair<std::string, std::string>> ranges;
  for (int d = 1; d <= n; ++d) {
    std::string name(DeviceName(db(), d));
    EXPECT_TRUE(names.insert(name).second) << "two devices named " << name;
    EXPECT_EQ(name.substr(0, 3), "HVN") << name;
    auto process = DecodeProcessByte(db().Device(d).ProcessByte());
    technologies.insert(std::string(process.technology));
    counts.insert(
        std::string(DecodePackageByte(db().Device(d).PackageByte()).amplifiersPerPackage));
    auto t = PairValue(db(), d, TemperatureRange);
    ranges.insert({std::string(t.minimum), std::string(t.maximum)});
    const bool chopper = process.technology == "AD TVALO CH";
    if (chopper) {
      // Choppers: microvolt offsets, near-zero drift, a chopper frequency.
      EXPECT_LE(ReadNumber(Value(db(), d, VioMax25)), 20) << name;
      EXPECT_LE(ReadNumber(Value(db(), d, AlphaVio)), 0.2) << name;
      EXPECT_NE(Value(db(), d, ChopperFrequency), NotAvailable) << name;
    } else {
      EXPECT_EQ(Value(db(), d, ChopperFrequency), NotAvailable) << name;
    }
    if (process.technology == "JFET" || process.technology == "JFET ENHAN") {
      EXPECT_LE(ReadNumber(Value(db(), d, IibTyp25)), 0.1) << name;  // picoamperes
    }
    if (process.technology == "TERVALO") {
      EXPECT_TRUE(SingleKind(db(), d)) << name;
      EXPECT_LE(ReadNumber(Value(db(), d, IccMax25)), 4.5) << name;
    }
  }
  EXPECT_EQ(technologies, (std::set<std::string>{"JFET", "BIPOLAR", "KORVALISK", "TERVALO",
                                                 "ADV TERVALO", "JFET ENHAN", "AD TVALO CH"}));
  EXPECT_EQ(counts, (std::set<std::string>{"SING", "DUAL", "QUAD"}));
  EXPECT_TRUE(ranges.count({"0", "70"}));
  EXPECT_TRUE(ranges.count({"-40", "85"}) || ranges.count({"-25", "85"}));
  EXPECT_TRUE(ranges.count({"-55", "125"}));
}

// A device rated for a kind of supply has both ends of that range, so that
// no screen has to say that a figure of a demo device is missing.
TEST_F(DemoCatalogue, EverySupplyADeviceIsRatedForHasBothEnds) {
  for (int d = 1; d <= db().DeviceCount; ++d) {
    std::string_view supply = DecodeProcessByte(db().Device(d).ProcessByte()).supplyType;
    bool single = supply != "DUAL";
    bool dual = supply != "SINGLE";
    for (auto [id, rated] : {std::pair{VccDual, dual}, std::pair{VccSingle, single}}) {
      ShownRange ends = ShownEnds(db(), d, id);
      EXPECT_EQ(!ends.minimum.empty(), rated) << DeviceName(db(), d) << " " << Parameter(id).name;
      EXPECT_EQ(!ends.maximum.empty(), rated) << DeviceName(db(), d) << " " << Parameter(id).name;
    }
  }
}

// The device list keeps the database's order, and help page 3 promises
// alphanumeric order: the demo catalogue is written in name order.
TEST_F(DemoCatalogue, DevicesAreInNameOrder) {
  for (int d = 2; d <= db().DeviceCount; ++d)
    EXPECT_LT(DeviceName(db(), d - 1), DeviceName(db(), d)) << d;
}

TEST_F(DemoCatalogue, TheNoticeSaysItIsADemonstrationOfFictionalDevices) {
  EXPECT_NE(sources_->notice.find("DEMONSTRATION"), std::string::npos);
  EXPECT_NE(sources_->notice.find("fictional"), std::string::npos);
}

TEST_F(DemoCatalogue, DumpsBackToItsSources) {
  CatalogueSources dumped;
  Diagnostics d;
  DumpDatabaseImage(*image_, dumped, d);
  EXPECT_TRUE(d.warnings.empty()) << FormatDiagnostic(d.warnings.front(), "warning");
  EXPECT_EQ(dumped.catalogue, sources_->catalogue);
  EXPECT_EQ(dumped.notice, sources_->notice);
  EXPECT_EQ(dumped.logo, sources_->logo);
}

}  // namespace
}  // namespace tessavar::database
