#pragma once
// The catalogue database file: written whole from a Catalogue, and opened
// read-only with its schema version and integrity checked before a row is
// read. A file that is no catalogue, of another schema version, cut short
// or damaged is refused with a message that names it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue_file/catalogue.h"
#include "catalogue_file/model_image.h"

namespace tessavar::catalogue_file {

// Whether a file keeps the model image of its rows beside them (it does
// unless that model cannot be made: an open would refuse the rows); left
// out, the file is as a program that knows no image writes it.
enum class ImageKept : uint8_t { Kept, LeftOut };

// The bytes of a complete catalogue database; nullopt, with the reason,
// when SQLite cannot make it (out of memory).
std::optional<std::vector<uint8_t>> CatalogueFileBytes(const Catalogue& catalogue,
                                                       std::string& error,
                                                       ImageKept image = ImageKept::Kept);
// The devices' records one at a time, in order, each valid until the next
// call; nullptr after the last.
using CatalogueRecordSource = std::function<const CatalogueRecord*()>;
// The same file of a notice, a logo and the records the source gives, which
// need never be held all at once.
std::optional<std::vector<uint8_t>> CatalogueFileBytes(const std::string& notice,
                                                       const std::string& logo,
                                                       const CatalogueRecordSource& records,
                                                       std::string& error,
                                                       ImageKept image = ImageKept::Kept);

// Whether the file starts as every SQLite file does (it may still be some
// other program's).
bool LooksLikeSqliteFile(const std::filesystem::path& path);

// Whether the file is a catalogue database by its header (of any schema
// version, damaged or not): what a build may replace.
bool IsCatalogueFile(const std::filesystem::path& path);

struct CatalogueOpening {
  std::optional<Catalogue> catalogue;
  std::string error;  // "PATH: what is wrong"
};

CatalogueOpening OpenCatalogueFile(const std::filesystem::path& path);

// Takes a catalogue's rows one at a time as the file is read, so that the
// whole catalogue need never be held; the row given is reused for the next.
class CatalogueRows {
 public:
  virtual ~CatalogueRows() = default;
  // Before the first row: how many rows the file has.
  virtual void Expect(size_t devices) = 0;
  // One row, checked against its columns; what makes it unacceptable to the
  // caller, or empty.
  virtual std::string Take(const CatalogueRecord& row) = 0;
};

// Takes a catalogue's rows in ranges that follow one another in the data
// book's order, each read on a connection and a thread of its own at the
// same time as the others.
class CatalogueRanges {
 public:
  virtual ~CatalogueRanges() = default;
  // Before any row: the rows of each range, in order (all the file's rows).
  virtual void Expect(std::span<const size_t> rowsOfRanges) = 0;
  // The taker of range r's rows. Each range's rows come in their order from
  // one thread; the ranges' takers must not share what they change.
  virtual CatalogueRows& Range(size_t r) = 0;
  // Offered before any row when the file keeps a model image and is as the
  // tool wrote it: Read when the image was taken instead of the rows (none
  // is given, Finish is not called), OtherVersion when the rows are wanted,
  // Refused with what is wrong (the file is refused).
  virtual ImageReading TakeImage(ImageSource&, std::string&) { return ImageReading::OtherVersion; }
  // Every row was taken, none refused and none damaged: what is left to do
  // with them (while the file's integrity check may still run); what is
  // wrong, or empty.
  virtual std::string Finish() = 0;
};

// Opens and checks the file as OpenCatalogueFile does, reads its notice and
// logo into info (its devices untouched) and gives every row to rows:
// "PATH: what is wrong", or empty.
std::string ReadCatalogueFile(const std::filesystem::path& path, Catalogue& info,
                              CatalogueRows& rows);

// The same with the rows in ranges, read on at most threads threads (0:
// as many as the rows and the machine's processors make worth it). What is
// wrong is told as one thread reading every row in order would find it
// first; a range that fails stops those after it, and nothing of a refused
// file is finished.
std::string ReadCatalogueFile(const std::filesystem::path& path, Catalogue& info,
                              CatalogueRanges& ranges, unsigned threads = 0);

// The first, quick part of reading a file, for a caller that shows
// something before the rows are read: the file found, opened and its header
// (application id, schema version, size) checked, its notice and logo read.
// It keeps the file open, in a read transaction, until it is destroyed or
// replaced: no writer changes the file meanwhile, and what its name stands
// for can be compared with it.
class CatalogueFileStart {
 public:
  CatalogueFileStart();
  ~CatalogueFileStart();
  CatalogueFileStart(CatalogueFileStart&&) noexcept;
  CatalogueFileStart& operator=(CatalogueFileStart&&) noexcept;

  // The file's name as begun on (empty before).
  const std::filesystem::path& Path() const;
  // Whether the name still stands for the file begun on. Only reads: it may
  // be asked on a thread of its own.
  bool NamesTheSameFile() const;

 private:
  friend std::string BeginCatalogueFile(const std::filesystem::path&, Catalogue&,
                                        CatalogueFileStart&);
  struct Held;
  std::unique_ptr<Held> held_;
};

// The first part: the notice and logo into info (its devices untouched),
// start holding the file: "PATH: what is wrong", or empty.
std::string BeginCatalogueFile(const std::filesystem::path& path, Catalogue& info,
                               CatalogueFileStart& start);

// "PATH: what is wrong" when the name came to stand for another file, or
// none, between two parts of one opening.
std::string ReplacedProblem(const std::filesystem::path& path);

// The checks that come before the rows are read (the header, the schema
// version, the size, quick_check): "PATH: what is wrong", or empty.
std::string CatalogueFileProblem(const std::filesystem::path& path);

}  // namespace tessavar::catalogue_file
