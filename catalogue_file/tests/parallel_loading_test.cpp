// A catalogue database read in ranges on several threads at once gives the
// very model one thread reading every row in order gives: the same records,
// shown names, dictionaries, numbers and facts; and refuses a damaged file
// whole, with the message one thread would give, whichever range holds the
// damage.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/tests/run_sql.h"
#include "catalogue_file/tests/same_model.h"
#include "catalogue_generator/generated_catalogue.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_file {
namespace {

namespace fs = std::filesystem;
using database::Database;
using testing::ExpectSameModel;

struct Folder : tessavar::testing::TempFolder {
  Folder() : TempFolder("parallel") {}
};

// Without the model image: these files are opened by their rows.
void Write(const Catalogue& c, const fs::path& path) {
  std::string error;
  ASSERT_TRUE(catalogue_generator::WriteCatalogueFile(c, path, error, ImageKept::LeftOut)) << error;
}

struct Load {
  Database db;
  std::string error;
  bool loaded = false;
};

Load LoadWith(const fs::path& file, unsigned threads) {
  Load l;
  platform::FileSystem files(file.parent_path());
  l.loaded = LoadCatalogueDatabase(file, l.db, files, l.error, threads);
  return l;
}

// A generated catalogue whose families, figures and links run across the
// ranges' ends, with a few part numbers that fit a shown name but are
// taken by an earlier part's cut name (they get a "~N»" mark and keep their
// full number), one of them in the last rows.
Catalogue Generated(size_t devices) {
  Catalogue c = catalogue_generator::GeneratedCatalogue(devices);
  const size_t part = static_cast<size_t>(ColumnIndex("PartNumber"));
  for (size_t d : {size_t{5}, devices / 3, devices - 2}) {
    const std::string& earlier = std::get<std::string>(c.devices[d / 2][part]);
    if (earlier.size() > 11) c.devices[d][part] = earlier.substr(0, 10) + "\u00BB";
  }
  return c;
}

TEST(ParallelLoading, EveryNumberOfThreadsGivesTheModelOfOne) {
  Folder folder;
  const fs::path file = folder.dir / "catalogue.db";
  Write(Generated(3001), file);
  const Load one = LoadWith(file, 1);
  ASSERT_TRUE(one.loaded) << one.error;
  ASSERT_EQ(one.db.DeviceCount(), 3001);
  for (unsigned threads : {2u, 3u, 7u, 8u, 0u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const Load many = LoadWith(file, threads);
    ASSERT_TRUE(many.loaded) << many.error;
    ExpectSameModel(one.db, many.db);
  }
}

TEST(ParallelLoading, NumbersWithGapsAndFewerRowsThanThreads) {
  Folder folder;
  const fs::path file = folder.dir / "catalogue.db";
  // Rows taken out here and there: the ranges are cut where the keys fall.
  Write(Generated(400), file);
  testing::RunSql(file, "DELETE FROM device WHERE Number % 7 = 3 OR Number BETWEEN 200 AND 260");
  const Load one = LoadWith(file, 1);
  ASSERT_TRUE(one.loaded) << one.error;
  for (unsigned threads : {2u, 5u, 8u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const Load many = LoadWith(file, threads);
    ASSERT_TRUE(many.loaded) << many.error;
    ExpectSameModel(one.db, many.db);
  }
  // Three rows on eight threads, and none.
  for (const char* keep : {"Number IN (4, 90, 399)", "0"}) {
    SCOPED_TRACE(keep);
    Write(Generated(400), file);
    testing::RunSql(file, std::string("DELETE FROM device WHERE NOT (") + keep + ")");
    const Load few = LoadWith(file, 1);
    const Load many = LoadWith(file, 8);
    ASSERT_TRUE(few.loaded) << few.error;
    ASSERT_TRUE(many.loaded) << many.error;
    EXPECT_EQ(many.db.DeviceCount(), std::string(keep) == "0" ? 0 : 3);
    ExpectSameModel(few.db, many.db);
  }
}

TEST(ParallelLoading, DamageInAnyRangeRefusesTheWholeFileAsOneThreadWould) {
  Folder folder;
  const fs::path file = folder.dir / "catalogue.db";
  const Catalogue generated = Generated(2000);
  const std::string part = std::get<std::string>(generated.devices[100][0]);
  const struct {
    const char* name;
    std::vector<std::string> sql;  // each on a connection of its own
    std::string problem;
  } cases[] = {
      // quick_check does not follow the conditions' references: the rows'
      // own checks find these.
      {"conditions that are not there in the last range",
       {"UPDATE device SET VioConditions = 99999 WHERE Number = 1990"},
       "is damaged: device 1990: VioConditions holds a value its column cannot hold"},
      {"in a middle range and a later one: the first is told",
       {"UPDATE device SET IibConditions = 99999 WHERE Number IN (1500, 900)"},
       "is damaged: device 900: IibConditions holds a value its column cannot hold"},
      {"in the first range and the last",
       {"UPDATE device SET VioConditions = 99999 WHERE Number IN (3, 2000)"},
       "is damaged: device 3: VioConditions holds a value its column cannot hold"},
      // The part numbers' index let go (and the file made again without
      // it), so that a number may come twice.
      {"a part number twice, its rows in different ranges",
       {"PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'NOT NULL "
        "UNIQUE', 'NOT NULL') WHERE name = 'device'; DELETE FROM sqlite_schema WHERE name = "
        "'sqlite_autoindex_device_1';",
        "VACUUM; UPDATE device SET PartNumber = '" + part + "' WHERE Number = 1700"},
       "is damaged: device 1700: part number \"" + part + "\" comes twice"},
      {"a value its column's check refuses, written in spite of it",
       {"PRAGMA ignore_check_constraints = ON; UPDATE device SET AmplifiersPerPackage = 0 "
        "WHERE Number = 1200"},
       "is damaged: device 1200: AmplifiersPerPackage holds a value its column cannot hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(generated, file);
    for (const std::string& sql : c.sql) testing::RunSql(file, sql);
    for (unsigned threads : {1u, 2u, 4u, 8u}) {
      SCOPED_TRACE("threads " + std::to_string(threads));
      Load l = LoadWith(file, threads);
      EXPECT_FALSE(l.loaded);
      EXPECT_EQ(l.error, c.problem);
      EXPECT_EQ(l.db.DeviceCount(), 0);  // nothing in part
      EXPECT_TRUE(l.db.facts.empty());
    }
  }
  // Garbage over pages in the middle: the integrity check's verdict, the
  // same for every number of threads, comes before what the rows say.
  Write(generated, file);
  {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096 * 150);
    f << std::string(4096 * 2, '\xA5');
  }
  const Load one = LoadWith(file, 1);
  EXPECT_FALSE(one.loaded);
  EXPECT_TRUE(one.error.starts_with("is damaged: ")) << one.error;
  for (unsigned threads : {2u, 8u}) {
    Load l = LoadWith(file, threads);
    EXPECT_FALSE(l.loaded);
    EXPECT_EQ(l.error, one.error);
    EXPECT_EQ(l.db.DeviceCount(), 0);
  }
}

}  // namespace
}  // namespace tessavar::catalogue_file
