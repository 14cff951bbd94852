// A catalogue database opened in two parts: the first checks the file and
// reads its notice and logo, the second its rows; each refuses what the
// whole opening refuses, with the same words, and the second refuses a name
// that has come to stand for another file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/tests/catalogue_fixture.h"
#include "database/file_names.h"
#include "database/lookups.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_file {
namespace {

namespace fs = std::filesystem;
using testing::WriteCatalogue;

struct Folder : tessavar::testing::TempFolder {
  Folder() : TempFolder("catalogue-start") {}
  fs::path file = dir / "catalogue.db";
};

TEST(CatalogueStart, TheFirstPartHoldsTheNoticeAndLogoAndTheSecondReadsTheRows) {
  Folder folder;
  WriteCatalogue(folder.file, 40, "OUR OWN NOTICE\n\n");
  platform::FileSystem files(folder.dir);
  CatalogueFileStart start;
  std::string error = "left from before";
  ASSERT_TRUE(BeginOnCatalogue(folder.file, start, files, error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(start.Path(), folder.file);
  auto notice = files.Read(database::kNoticeFile, 1000);
  ASSERT_TRUE(notice);
  EXPECT_EQ(std::string(notice->begin(), notice->begin() + 14), "OUR OWN NOTICE");
  EXPECT_EQ(files.Size(database::kLogoFile), database::kLogoBytes);

  database::Database db;
  ASSERT_TRUE(FinishOnCatalogue(start, db, error)) << error;
  EXPECT_EQ(db.DeviceCount(), 40);
  EXPECT_EQ(db.format, database::DatabaseFormat::Catalogue);
  EXPECT_EQ(database::PartNumber(db, 40), "PART-40");
}

// Every refusal in the words of the whole opening; those that the first
// part can find come from it, before anything would be shown.
TEST(CatalogueStart, EachPartRefusesWhatTheWholeOpeningRefusesInItsWords) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    bool foundFirst;
  } cases[] = {
      {"missing", [](const fs::path& f) { fs::remove(f); }, true},
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, true},
      {"a text", [](const fs::path& f) { std::ofstream(f) << std::string(300, 'x'); }, true},
      {"a newer schema version",
       [](const fs::path& f) { testing::RunSql(f, "PRAGMA user_version = 2;"); }, true},
      {"another program's SQLite file",
       [](const fs::path& f) {
         fs::remove(f);
         testing::RunSql(f, "CREATE TABLE t (x);");
       },
       true},
      {"no catalogue table", [](const fs::path& f) { testing::RunSql(f, "DROP TABLE catalogue;"); },
       true},
      {"garbage over a page in the middle", testing::SpoilMiddlePage, false},
      {"a row without its conditions", testing::WriteRowWithoutItsConditions, false},
      {"a part number twice", testing::WritePartNumberTwice, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    WriteCatalogue(folder.file, 3000);
    c.spoil(folder.file);
    platform::FileSystem wholeFiles(folder.dir);
    database::Database whole;
    std::string wholeError;
    ASSERT_FALSE(StartOnCatalogue(folder.file, whole, wholeFiles, wholeError));

    platform::FileSystem files(folder.dir);
    CatalogueFileStart start;
    std::string error;
    const bool begun = BeginOnCatalogue(folder.file, start, files, error);
    EXPECT_EQ(begun, !c.foundFirst) << error;
    if (begun) {
      database::Database db;
      EXPECT_FALSE(FinishOnCatalogue(start, db, error));
      EXPECT_EQ(db.DeviceCount(), 0);  // nothing in part
    } else {
      EXPECT_FALSE(files.CanOpen(database::kNoticeFile));
    }
    EXPECT_EQ(error, wholeError);
    EXPECT_TRUE(error.starts_with(folder.file.string() + "\n")) << error;
  }
}

// The name made to stand for another valid file, or for none, between the
// two parts: the rows are refused rather than read from a file whose
// notice was never shown.
TEST(CatalogueStart, TheRowsAreRefusedWhenTheNameStandsForAnotherFile) {
  const struct {
    const char* name;
    std::function<void(const Folder&)> change;
  } cases[] = {
      {"replaced",
       [](const Folder& f) {
         WriteCatalogue(f.dir / "other.db", 7, "ANOTHER NOTICE\n\n");
         fs::rename(f.dir / "other.db", f.file);
       }},
      {"removed", [](const Folder& f) { fs::remove(f.file); }},
      {"moved away", [](const Folder& f) { fs::rename(f.file, f.dir / "moved.db"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    WriteCatalogue(folder.file, 30);
    platform::FileSystem files(folder.dir);
    CatalogueFileStart start;
    std::string error;
    ASSERT_TRUE(BeginOnCatalogue(folder.file, start, files, error)) << error;
    c.change(folder);
    database::Database db;
    EXPECT_FALSE(FinishOnCatalogue(start, db, error));
    EXPECT_EQ(error, folder.file.string() + "\nwas replaced or removed while it was opened");
    EXPECT_EQ(db.DeviceCount(), 0);
  }
}

// Moved away and back, the name stands for the file begun on again.
TEST(CatalogueStart, TheSameFileUnderItsNameAgainIsRead) {
  Folder folder;
  WriteCatalogue(folder.file, 30);
  platform::FileSystem files(folder.dir);
  CatalogueFileStart start;
  std::string error;
  ASSERT_TRUE(BeginOnCatalogue(folder.file, start, files, error)) << error;
  fs::rename(folder.file, folder.dir / "aside.db");
  fs::rename(folder.dir / "aside.db", folder.file);
  database::Database db;
  EXPECT_TRUE(FinishOnCatalogue(start, db, error)) << error;
  EXPECT_EQ(db.DeviceCount(), 30);
}

// Between the parts the file is held in a read transaction: a writer on it
// waits (here: is told it is busy) until the start lets it go.
TEST(CatalogueStart, NoWriterChangesTheFileWhileItIsHeld) {
  Folder folder;
  WriteCatalogue(folder.file, 30);
  platform::FileSystem files(folder.dir);
  auto start = std::make_unique<CatalogueFileStart>();
  std::string error;
  ASSERT_TRUE(BeginOnCatalogue(folder.file, *start, files, error)) << error;
  auto write = [&] {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(folder.file.c_str(), &db), SQLITE_OK);
    const int result =
        sqlite3_exec(db, "UPDATE catalogue SET value = 'changed' WHERE key = 'notice'", nullptr,
                     nullptr, nullptr);
    sqlite3_close(db);
    return result;
  };
  EXPECT_EQ(write(), SQLITE_BUSY);
  start.reset();
  EXPECT_EQ(write(), SQLITE_OK);
}

}  // namespace
}  // namespace tessavar::catalogue_file
