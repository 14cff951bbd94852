#pragma once
// Opening a catalogue database into the program's one model: every device
// under its full part number (and a unique name of at most 11 characters
// for the classic screens), every figure's exact number for the search with
// a display text that fits its column, and the facts the classic record has
// no place for. The notice and the logo become the files the screens read.
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue_file/catalogue.h"
#include "catalogue_file/catalogue_sqlite.h"
#include "database/database.h"
#include "platform/pc/files.h"

namespace tessavar::catalogue_file {

// Fills db (replacing what it held) from a catalogue read before; false,
// with the reason, when the catalogue passes what the model can hold.
bool FillDatabase(const Catalogue& catalogue, database::Database& db, std::string& error);

// Opens the file (its schema version and integrity checked first) and fills
// db; the notice and logo are held in files under the classic names. False,
// with what is wrong (the caller names the file), when the file is refused.
// The rows are read on at most threads threads at once (0: as many as the
// rows and the processors make worth it); the model is the same however
// many.
bool LoadCatalogueDatabase(const std::filesystem::path& path, database::Database& db,
                           platform::FileSystem& files, std::string& error, unsigned threads = 0);

// The model an open of a file makes from its rows (but for its search's
// columns and match list), made as the rows are written, their number not
// known before: what the writer keeps as the file's model image.
class RowsModel {
 public:
  RowsModel();
  ~RowsModel();
  // One more row, as a reader of the file reads it.
  void Take(const CatalogueRecord& row);
  // A row the open would refuse: no model is made.
  void Refuse();
  // The model, or nullptr when it cannot be made (the rows hold more than
  // the model does, or one was refused); valid while this lasts.
  const database::Database* Finish();

 private:
  struct Building;
  std::unique_ptr<Building> building_;
};

// LoadCatalogueDatabase as a program starts on the file (the terminal's and
// the page's): refused, the error is the file's name, then what is wrong, on
// lines of their own.
bool StartOnCatalogue(const std::filesystem::path& path, database::Database& db,
                      platform::FileSystem& files, std::string& error);

// StartOnCatalogue in two parts, for a program that shows its title while
// the rows are read. The first checks and opens the file, holds its notice
// and logo in files, and keeps the file in start; refused, the error is as
// StartOnCatalogue's.
bool BeginOnCatalogue(const std::filesystem::path& path, CatalogueFileStart& start,
                      platform::FileSystem& files, std::string& error);
// The second: LoadCatalogueDatabase on the file start holds, refused when its
// name stands for another file before or after. It touches nothing but db
// and error (and only reads start), so it may run on a thread of its own.
// Refused, db is empty and the error as StartOnCatalogue's.
bool FinishOnCatalogue(const CatalogueFileStart& start, database::Database& db, std::string& error);

}  // namespace tessavar::catalogue_file
