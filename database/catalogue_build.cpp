/*
 * Converts between the editable catalogue, notice and logo texts and the bytes of the five
 * database files, and loads those bytes from a folder. A Database serves as the middle form for
 * three of them, while the notice and the logo go straight between text and bytes. Problems are
 * gathered in the Diagnostics passed along, so one run can report many of them.
 */
#include "database/catalogue_build.h"

#include <cerrno>
#include <system_error>

#include "database/catalogue_text.h"
#include "database/database_files.h"

namespace tessavar::database {

bool BuildDatabaseImage(const CatalogueSources& sources, DatabaseImage& image, Diagnostics& d,
                        const RowCheck& check) {
  std::vector<CatalogueRow> rows;
  bool ok = ParseCatalogueText(sources.catalogue, sources.catalogueName, rows, d);
  if (check) {
    // The check's verdict is read from the number of errors it adds; errors already there from
    // parsing don't count against it.
    const size_t errorsBefore = d.errors.size();
    check(rows, sources.catalogueName, d);
    ok = ok && d.errors.size() == errorsBefore;
  }
  Database db;
  // The call stands to the left of && so that it runs even after an earlier failure, and its
  // messages are collected too; the two parsers below do the same.
  ok = CompileCatalogue(rows, sources.catalogueName, db, d) && ok;
  ok = ParseNoticeText(sources.notice, sources.noticeName, image.copy, d) && ok;
  ok = ParseLogoText(sources.logo, sources.logoName, image.ghv, d) && ok;
  if (!ok) return false;
  image.q = WriteSectionCounts(db);
  image.arr = WriteValueDictionaries(db);
  image.dat = WriteDeviceRecords(db);
  return true;
}

void DumpDatabaseImage(const DatabaseImage& image, CatalogueSources& sources, Diagnostics& d) {
  Database db;
  ClearDatabase(db);
  ReadSectionCounts(image.q, db);
  ReadValueDictionaries(image.arr, db);
  ReadDeviceRecords(image.dat, db);
  if (image.dat.size() / kRecordSize > kMaxDevices)
    d.warnings.push_back({"VELDRIN.DAT", 0, 0, "records beyond the 1000th are ignored"});
  // Only whole records count: a file of three records and 5 more bytes gets this warning with the
  // figure 5.
  if (image.dat.size() % kRecordSize != 0)
    d.warnings.push_back({"VELDRIN.DAT", 0, 0,
                          "a trailing piece of " + std::to_string(image.dat.size() % kRecordSize) +
                              " bytes is no record and is ignored"});
  sources.catalogue = FormatCatalogueText(DecompileDatabase(db, d), d);
  sources.notice = FormatNoticeText(image.copy, d);
  sources.logo = FormatLogoText(image.ghv, d);
}

bool ReadDatabaseImage(const platform::FileSystem& folder, DatabaseImage& image, Diagnostics& d) {
  struct File {
    const char* name;
    size_t limit;
    std::vector<uint8_t>* bytes;
  };
  const File files[] = {
      {"VELDRIN.Q", kSectionCountsBytes, &image.q},
      {"VELDRIN.ARR", kValueFileLimit, &image.arr},
      {"VELDRIN.DAT", kDeviceFileLimit + kRecordSize, &image.dat},
      {"COPY", size_t{1} << 20, &image.copy},
      {"GHV.BIN", 3360, &image.ghv},
  };
  bool ok = true;
  for (const File& f : files) {
    const std::string shown = (folder.Folder() / f.name).string();
    if (!folder.Find(f.name)) {
      d.errors.push_back({shown, 0, 0, "missing (its name is matched in any letter case)"});
      ok = false;
      continue;
    }
    // Cleared first because a successful call need not reset errno, and a stale value would be
    // reported as the cause.
    errno = 0;
    auto bytes = folder.Read(f.name, f.limit);
    if (!bytes) {
      d.errors.push_back(
          {shown, 0, 0,
           "cannot be read" +
               (errno != 0 ? ": " + std::error_code(errno, std::generic_category()).message()
                           : std::string())});
      // Goes on to the next file, so that every missing or unreadable one is named in a single
      // pass.
      ok = false;
      continue;
    }
    *f.bytes = std::move(*bytes);
  }
  return ok;
}

}  // namespace tessavar::database
