// The demonstration catalogue of data/: it builds, loads, dumps back to the
// same text and reads like a data book. That every choice of the criteria
// screens finds some of its devices is checked beside the criterion table.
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
#include "database/tests/demo_database.h"
#include "database/tests/temp_folder.h"
#include "platform/console/headless_console.h"

namespace tessavar::database {
namespace {

using enum ParameterId;
using testing::DemoCatalogue;
using testing::InInterval;
using testing::ReadNumber;
using testing::SingleKind;

TEST(ReadNumberForCoverage, ReadsAsTheSearchDoes) {
  EXPECT_EQ(ReadNumber("500"), 500);
  EXPECT_EQ(ReadNumber(" -3"), -3);
  EXPECT_EQ(ReadNumber("1E6"), 1e6);
  EXPECT_EQ(ReadNumber("0.0006"), 0.0006);
  EXPECT_EQ(ReadNumber("3 "), 0);
  EXPECT_EQ(ReadNumber("abc"), 0);
  EXPECT_EQ(ReadNumber(""), 0);
}

TEST_F(DemoCatalogue, ReadsLikeADataBook) {
  const int n = db().DeviceCount();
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
  for (int d = 1; d <= db().DeviceCount(); ++d) {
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
  for (int d = 2; d <= db().DeviceCount(); ++d)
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
