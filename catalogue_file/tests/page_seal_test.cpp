// The page seal: what the tool writes keeps it whole; any change of a byte,
// a file cut short, another program's edit or a file without the room
// breaks it or has none; and a file too large for one reading thread is
// read in parallel and judged the same.
#include "catalogue_file/page_seal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "catalogue_file/tests/catalogue_fixture.h"
#include "catalogue_file/tests/run_sql.h"
#include "testing/temp_folder.h"

namespace tessavar::catalogue_file {
namespace {

namespace fs = std::filesystem;

struct Folder : tessavar::testing::TempFolder {
  Folder() : TempFolder("seal") {}
};

std::vector<uint8_t> WrittenFile(int devices) {
  Catalogue c;
  for (int i = 1; i <= devices; ++i) {
    CatalogueRecord r(CatalogueColumns().size());
    r[0] = "SEAL-" + std::to_string(i);
    r[ColumnIndex("VioMax25")] = i * 0.25;
    c.devices.push_back(r);
  }
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = CatalogueFileBytes(c, error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(std::vector<uint8_t>{});
}

Seal FileSeal(const std::vector<uint8_t>& bytes) {
  Folder folder;
  const fs::path path = folder.dir / "c.db";
  testing::WriteFileBytes(path, bytes);
  std::optional<FileIdentity> identity;
  const Seal seal = ReadSeal(path, &identity);
  EXPECT_EQ(identity, IdentityOf(path));
  EXPECT_EQ(seal, SealOf(bytes)) << "the file and its bytes judged alike";
  return seal;
}

TEST(PageSeal, WhatTheToolWritesIsWholeAndAnyChangedByteBreaksIt) {
  const std::vector<uint8_t> written = WrittenFile(800);
  ASSERT_GT(written.size(), 4096u * 8);
  EXPECT_EQ(FileSeal(written), Seal::Whole);
  const size_t last = written.size() - 1;
  for (size_t at : {size_t{24}, size_t{100}, size_t{4095}, size_t{4096 * 3 + 7}, written.size() / 2,
                    last - 8, last}) {
    SCOPED_TRACE(at);
    std::vector<uint8_t> changed = written;
    changed[at] ^= 0x01;
    EXPECT_EQ(FileSeal(changed), Seal::Broken);
  }
  // Whole pages moved: each page's checksum is also of its place.
  std::vector<uint8_t> swapped = written;
  std::swap_ranges(swapped.begin() + 4096, swapped.begin() + 8192, swapped.begin() + 8192);
  EXPECT_EQ(FileSeal(swapped), Seal::Broken);
  // Cut short, by whole pages or not, or grown: not the size it was sealed with.
  EXPECT_EQ(FileSeal(std::vector<uint8_t>(written.begin(), written.end() - 4096)), Seal::Broken);
  EXPECT_EQ(FileSeal(std::vector<uint8_t>(written.begin(), written.end() - 100)), Seal::Broken);
  std::vector<uint8_t> grown = written;
  grown.insert(grown.end(), written.end() - 4096, written.end());
  EXPECT_EQ(FileSeal(grown), Seal::Broken);
}

TEST(PageSeal, AnotherProgramsEditBreaksItAndFilesWithoutTheRoomHaveNone) {
  Folder folder;
  const fs::path edited = folder.dir / "edited.db";
  testing::WriteFileBytes(edited, WrittenFile(50));
  testing::RunSql(edited, "UPDATE device SET VioMax25 = 7 WHERE Number = 3");
  EXPECT_EQ(ReadSeal(edited), Seal::Broken);

  const fs::path plain = folder.dir / "plain.db";
  testing::RunSql(plain, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
  EXPECT_EQ(ReadSeal(plain), Seal::None);
  std::ofstream(folder.dir / "text") << std::string(5000, 'x');
  EXPECT_EQ(ReadSeal(folder.dir / "text"), Seal::None);
  EXPECT_EQ(ReadSeal(folder.dir / "missing"), Seal::None);
  EXPECT_EQ(ReadSeal(folder.dir), Seal::None);
  std::vector<uint8_t> unsealable = WrittenFile(1);
  unsealable[20] = 0;  // no reserved bytes
  EXPECT_FALSE(SealPages(unsealable));
  EXPECT_EQ(SealOf(unsealable), Seal::None);
}

TEST(PageSeal, ALargeFileIsReadInPartsAndJudgedWhole) {
  // 24 MiB of pages behind a written file's first page: several readers.
  std::vector<uint8_t> large = WrittenFile(1);
  large.resize(size_t{24} << 20);
  const size_t pages = large.size() / 4096;
  for (int i = 0; i < 4; ++i) large[28 + i] = static_cast<uint8_t>(pages >> (24 - 8 * i));
  for (size_t i = 8192; i < large.size(); i += 977) large[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(SealPages(large));
  EXPECT_EQ(FileSeal(large), Seal::Whole);
  for (size_t at : {size_t{4096} * 5, large.size() / 3, large.size() - 4096 - 9}) {
    SCOPED_TRACE(at);
    std::vector<uint8_t> changed = large;
    changed[at] ^= 0x80;
    EXPECT_EQ(FileSeal(changed), Seal::Broken);
  }
}

}  // namespace
}  // namespace tessavar::catalogue_file
