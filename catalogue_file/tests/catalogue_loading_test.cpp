// A catalogue database in the program's model: full part numbers beside
// unique shown names, exact figures for the search with texts that fit,
// more devices and distinct values than the classic files hold, the supply
// type read off the ranges, and the facts the classic record lacks.
#include "catalogue_file/catalogue_loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "criteria/criteria.h"
#include "database/lookups.h"
#include "database/packed_fields.h"
#include "database/parameters.h"
#include "selection/search.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_file {
namespace {

namespace fs = std::filesystem;
using database::ParameterId;

// One device row with every column NULL but those given.
struct Row {
  CatalogueRecord values = CatalogueRecord(CatalogueColumns().size());
  // Returns the row itself so that calls can be chained. On a temporary Row the result lasts until
  // the end of the full statement, long enough for push_back to copy its values.
  Row& Set(std::string_view column, CatalogueValue v) {
    int place = ColumnIndex(column);
    EXPECT_GE(place, 0) << column;
    // EXPECT_GE only records an unknown column; at() then throws on the negative place cast to
    // size_t, so nothing is written outside the row.
    values.at(static_cast<size_t>(place)) = std::move(v);
    return *this;
  }
};

database::Database Filled(const Catalogue& c) {
  database::Database db;
  std::string error;
  EXPECT_TRUE(FillDatabase(c, db, error)) << error;
  return db;
}

TEST(CatalogueLoading, PartNumbersAreWholeAndTheirShownNamesUniqueAndMarked) {
  // Three of these begin with ADA4077-2BRZ and so are alike in their first ten characters, which
  // is all that a name of 11 can show beside its mark. OP07CDR(UMW), with 12 characters, is just
  // too long, and OP07CDR(LX), with 11, just fits.
  Catalogue c;
  for (const char* part : {"OP07", "ADA4077-2BRZ-R7", "ADA4077-2BRZ", "ADA4077-2BRZ-RL",
                           "OP07CDR(UMW)", "OP07CDR(LX)"})
    c.devices.push_back(Row().Set("PartNumber", std::string(part)).values);
  database::Database db = Filled(c);
  ASSERT_EQ(db.DeviceCount(), 6);
  std::set<std::string> shown;
  // Devices are numbered from 1 in the order of the rows, so device 2 is the catalogue's second
  // part.
  for (int d = 1; d <= db.DeviceCount(); ++d) {
    std::string_view name = database::DeviceName(db, d);
    EXPECT_LE(name.size(), 11u);
    // insert gives false for a name that is already in the set, which is how two devices shown
    // alike are found.
    EXPECT_TRUE(shown.insert(std::string(name)).second) << name;
    std::string_view part = database::PartNumber(db, d);
    if (part.size() > 11) {
      EXPECT_EQ(name.back(), '\xAF') << name;  // », cut
    }
  }
  EXPECT_EQ(database::DeviceName(db, 1), "OP07");
  EXPECT_EQ(database::PartNumber(db, 2), "ADA4077-2BRZ-R7");
  // The first of the three alike gets the plain cut, ten characters and the mark; the loop above
  // has made sure that the other two differ from it.
  EXPECT_EQ(database::DeviceName(db, 2), "ADA4077-2B\xAF");
  EXPECT_EQ(database::PartNumber(db, 6), "OP07CDR(LX)");  // 11 characters: not cut
  EXPECT_EQ(database::DeviceName(db, 6), "OP07CDR(LX)");
}

TEST(CatalogueLoading, FiguresKeepTheirExactNumberAndShowATextThatFits) {
  Catalogue c;
  c.devices.push_back(Row()
                          .Set("PartNumber", std::string("A"))
                          .Set("IibTyp25", 0.00002)  // 20 fA, in nA
                          .Set("VccSingleMin", 1.8)
                          .Set("VccSingleMax", 15.5)
                          .Set("VioMax25", 999.0)
                          .Set("Bandwidth25", 12345678.0)
                          .values);
  database::Database db = Filled(c);
  EXPECT_EQ(db.format, database::DatabaseFormat::Catalogue);
  // The number behind the text is the published one, whatever the shown text had to round away.
  EXPECT_DOUBLE_EQ(database::Number(db, 1, ParameterId::IibTyp25).Magnitude(), 0.00002);
  // The shown texts are shortened to their section's width: 12345678 becomes "1.2E7", and 0.00002
  // becomes "2E-5".
  const struct {
    ParameterId id;
    const char* shown;
  } cases[] = {{ParameterId::IibTyp25, "2E-5"},
               {ParameterId::VioMax25, "999."},  // a figure, never "not printed"
               {ParameterId::Bandwidth25, "1.2E7"}};
  for (const auto& k : cases) {
    std::string_view text = database::Value(db, 1, k.id);
    EXPECT_EQ(text, k.shown);
    EXPECT_LE(text.size(), database::kSectionLength[database::Parameter(k.id).section]);
  }
  // A maximum supply is never shown above what is published.
  auto supply = database::PairValue(db, 1, ParameterId::VccSingle);
  // 15.5 is shown as "15", cut and not rounded up to 16, while the number used for comparing stays
  // 15.5.
  EXPECT_EQ(supply.minimum, "1.8");
  EXPECT_EQ(supply.maximum, "15");
  EXPECT_DOUBLE_EQ(database::PairNumber(db, 1, ParameterId::VccSingle).maximum.Magnitude(), 15.5);
}

TEST(CatalogueLoading, SupplyTypeComesFromTheRangesAndUnknownStaysUnknown) {
  Catalogue c;
  // MeasuredSupply says DUAL alone, but the row has a figure for single supply and one for dual,
  // and these decide: the type becomes "DUAL/SINGL".
  c.devices.push_back(Row()
                          .Set("PartNumber", std::string("BOTH"))
                          .Set("MeasuredSupply", std::string("DUAL"))
                          .Set("VccSingleMin", 5.0)
                          .Set("VccDualMax", 18.0)
                          .Set("RailToRailOutput", int64_t{1})
                          .Set("Maker", std::string("Ma\xC3\x9F"))
                          .Set("Noise1kHz", 7.5)
                          .Set("AmplifiersPerPackage", int64_t{2})
                          .values);
  // Has nothing but a part number, to show that each unknown stays unknown and turns into neither
  // a 0 nor a NO.
  c.devices.push_back(Row().Set("PartNumber", std::string("NONE")).values);
  database::Database db = Filled(c);
  EXPECT_EQ(database::DecodeProcessByte(db.Device(1).ProcessByte()).supplyType, "DUAL/SINGL");
  EXPECT_EQ(database::DecodePackageByte(db.Device(1).PackageByte()).amplifiersPerPackage, "DUAL");
  EXPECT_EQ(database::DecodePackageByte(db.Device(2).PackageByte()).latchUpProtection, "NA");
  const database::DeviceFactsView f = database::Facts(db, 1);
  // Stops the test when there are no facts, since the lines below read through this view.
  ASSERT_TRUE(f);
  EXPECT_EQ(f.Maker(), "Ma\xE1");  // ß in code page 437
  // 1 is a YES and -1 an unknown, as RailToRailInput was never set; a 0 there would claim a known
  // NO.
  EXPECT_EQ(f.RailToRailOutput(), 1);
  EXPECT_EQ(f.RailToRailInput(), -1);
  EXPECT_DOUBLE_EQ(f.Noise1kHz().Magnitude(), 7.5);
  EXPECT_FALSE(database::Facts(db, 2).Noise1kHz().IsNumber());
}

// 3000 devices with 3000 distinct offsets: past both classic limits, and
// the search keeps exactly those the bound admits.
TEST(CatalogueLoading, MoreDevicesAndValuesThanTheClassicFilesHoldAreSearched) {
  Catalogue c;
  const int devices = 3000;
  // Multiples of 0.5 are exact in binary, so the offsets from 0.5 to 1500 stay 3000 distinct
  // values.
  for (int d = 1; d <= devices; ++d)
    c.devices.push_back(Row()
                            .Set("PartNumber", "PART-" + std::to_string(d) + "-LONG-SUFFIX")
                            .Set("VioMax25", 0.5 * d)
                            .values);
  database::Database db = Filled(c);
  ASSERT_EQ(db.DeviceCount(), devices);
  // The section has one entry for each distinct value, so a count below 3000 would mean that
  // values were merged or dropped.
  EXPECT_EQ(db.sectionCounts[database::Parameter(ParameterId::VioMax25).section], devices);
  EXPECT_EQ(database::PartNumber(db, devices), "PART-3000-LONG-SUFFIX");
  // No criterion is filled in after the zero initialisation, so the search has to keep all 3000
  // devices.
  criteria::CriteriaSelection selection{};
  selection::FindMatches(db, selection);
  EXPECT_EQ(db.matchCount, devices);
}

TEST(CatalogueLoading, TheFileIsOpenedWithItsNoticeAndLogoOrRefusedWithItsName) {
  fs::path dir = tessavar::testing::MakeTempFolder("loading");
  Catalogue c;
  c.devices.push_back(Row().Set("PartNumber", std::string("X1")).values);
  c.notice = "A notice\n";
  std::string error;
  auto bytes = CatalogueFileBytes(c, error);
  ASSERT_TRUE(bytes) << error;
  const fs::path file = dir / "c.db";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()),
             static_cast<std::streamsize>(bytes->size()));
  database::Database db;
  platform::FileSystem files(dir);
  ASSERT_TRUE(LoadCatalogueDatabase(file, db, files, error)) << error;
  EXPECT_EQ(db.DeviceCount(), 1);
  // Both names can be opened after loading, although the catalogue was given a notice and no logo.
  EXPECT_TRUE(files.CanOpen("COPY"));
  EXPECT_TRUE(files.CanOpen("ghv.bin"));

  // Half the bytes are gone while the header still tells the full size. The second load goes into
  // a fresh database, so that its count of 0 shows that a refused file leaves no devices behind.
  fs::resize_file(file, bytes->size() / 2);  // cut short
  database::Database refused;
  EXPECT_FALSE(LoadCatalogueDatabase(file, refused, files, error));
  EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
  EXPECT_EQ(refused.DeviceCount(), 0);  // nothing in part
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessavar::catalogue_file
