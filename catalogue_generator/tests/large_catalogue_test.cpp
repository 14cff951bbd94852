// A generated catalogue database of many devices: it opens whole (every
// part number in order, the facts beside it), and searches find exactly the
// devices that a filter of the generated rows themselves admits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_generator/generated_catalogue.h"
#include "criteria/criterion_table.h"
#include "database/lookups.h"
#include "selection/search.h"
#include "testing/search_differential.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_generator {
namespace {

namespace fs = std::filesystem;
using namespace criteria;
using catalogue_file::ColumnIndex;

// This makes 4166 full families of 24 and a last one of 16 devices.
constexpr size_t kDevices = 100000;

// The catalogue is made by its member initialiser, before the constructor body writes it out and
// loads it back. The rows stay beside the database as the reference that the tests compare it
// with.
struct Opened {
  catalogue_file::Catalogue catalogue = GeneratedCatalogue(kDevices);
  database::Database db;
  std::string error;
  bool loaded = false;
  Opened() {
    const fs::path dir = tessavar::testing::MakeTempFolder("large");
    const fs::path file = dir / "catalogue.db";
    platform::FileSystem files(dir);
    // Loading is tried only after a successful write, so error holds the reason of the step that
    // failed.
    loaded = WriteCatalogueFile(catalogue, file, error) &&
             catalogue_file::LoadCatalogueDatabase(file, db, files, error);
    fs::remove_all(dir);
  }
};

// Built on the first call and then shared by the tests, as making and loading this many devices is
// slow. It is const, so a test that searches must work on a copy.
const Opened& Large() {
  static const Opened opened;
  return opened;
}

// An unset column gives nullopt, and so does one that holds a text or a whole number: only a
// double counts as a figure.
std::optional<double> FigureAt(const catalogue_file::CatalogueRecord& row, const char* column) {
  if (const double* x = std::get_if<double>(&row[static_cast<size_t>(ColumnIndex(column))]))
    return *x;
  return std::nullopt;
}

TEST(LargeCatalogue, OpensWholeWithEveryPartNumberInOrder) {
  const Opened& o = Large();
  ASSERT_TRUE(o.loaded) << o.error;
  ASSERT_EQ(static_cast<size_t>(o.db.DeviceCount()), kDevices);
  // Devices count from 1 and rows from 0. The step of 997 shares no factor with 24, so the sample
  // of 101 devices passes through every version of a family instead of meeting the same few.
  for (int d = 1; d <= o.db.DeviceCount(); d += 997) {
    const auto& row = o.catalogue.devices[static_cast<size_t>(d - 1)];
    EXPECT_EQ(database::PartNumber(o.db, d), std::get<std::string>(row[0]));
    // The device name is held to 11 characters even where the full part number, checked above, is
    // longer, as AVD1000-4ARZ-R7 is with 15.
    EXPECT_LE(database::DeviceName(o.db, d).size(), 11u);
    ASSERT_TRUE(database::Facts(o.db, d));
    EXPECT_EQ(database::Facts(o.db, d).Maker(),
              std::get<std::string>(row[static_cast<size_t>(ColumnIndex("Maker"))]));
  }
}

// One value criterion: the column it tests and the slot chosen.
struct Bound {
  CriterionId criterion;
  const char* column;
  // An index into the criterion's choices.slots, which gives the low and high limits.
  uint8_t slot;
};

struct SearchCase {
  const char* what;
  std::vector<Bound> bounds;
};

// The expected list is worked out from the generated rows alone, without the database, so an error
// in writing, loading or searching shows up as a difference.
TEST(LargeCatalogue, SearchesFindWhatAFilterOfTheRowsAdmits) {
  const Opened& o = Large();
  ASSERT_TRUE(o.loaded) << o.error;
  const std::vector<SearchCase> cases = {
      {"offset alone", {{CritVio, "VioMax25", 2}}},
      {"bias and band width", {{CritIib, "IibTyp25", 3}, {CritBandWidth, "Bandwidth25", 2}}},
      {"five figures",
       {{CritVio, "VioMax25", 3},
        {CritSlewRate, "SlewRatePos25", 1},
        {CritIcc, "IccMax25", 3},
        {CritCmrr, "CmrrMin25", 1},
        {CritAvd, "AvdMin25", 1}}},
  };
  // FindMatches leaves its matches in the database it is given, so it gets a copy and the shared
  // one stays unchanged.
  auto db = std::make_unique<database::Database>(o.db);
  for (const SearchCase& c : cases) {
    CriteriaSelection selection{};
    for (const Bound& b : c.bounds) selection[b.criterion] = b.slot;
    std::vector<int32_t> expected;
    for (size_t n = 0; n < o.catalogue.devices.size(); ++n) {
      const auto& row = o.catalogue.devices[n];
      bool passes = true;
      for (const Bound& b : c.bounds) {
        const CriterionChoice& choice = RowOf(b.criterion).choices.slots[b.slot];
        std::optional<double> x = FigureAt(row, b.column);
        // A device must meet all the bounds. An unknown figure fails its bound, the sign is
        // ignored, and both limits are included.
        passes = passes && x && std::fabs(*x) >= choice.low && std::fabs(*x) <= choice.high;
      }
      // Pushed in ascending device number; the comparison below is by position, so the search must
      // list its matches in that order too.
      if (passes) expected.push_back(static_cast<int32_t>(n + 1));
    }
    selection::FindMatches(*db, selection);
    // Matches are read from index 1, so entry 0 is skipped.
    std::vector<int32_t> found(db->matchList.begin() + 1,
                               db->matchList.begin() + 1 + db->matchCount);
    EXPECT_EQ(found, expected) << c.what;
    // A case that admits no device, or every one, would prove little about the search, so both are
    // ruled out.
    EXPECT_GT(expected.size(), 0u) << c.what;
    EXPECT_LT(expected.size(), kDevices) << c.what;
  }
}

// Random selections of the screens' choices and random bounds of the
// finder's, judged device by device, over the whole catalogue (the pass
// reads its rank columns; the judge the numbers read at load).
TEST(LargeCatalogue, RandomSearchesFindWhatTheJudgeAdmits) {
  const Opened& o = Large();
  ASSERT_TRUE(o.loaded) << o.error;
  auto db = std::make_unique<database::Database>(o.db);
  // The searches below are meant to go through the rank columns, so these must belong to this copy
  // of the database first.
  ASSERT_TRUE(db->fieldColumns.Matches(*db));
  tessavar::testing::ExpectChoicesFoundAsJudged(*db, 31, 50);
  tessavar::testing::ExpectBoundsNarrowedAsJudged(*db, 37, 50);
}

}  // namespace
}  // namespace tessavar::catalogue_generator
