#pragma once
// The catalogue as people write it: one row per device, every field as its
// display text. The database tool compiles rows into a Database (and so into
// the three files) and turns a Database back into rows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"

namespace tessavar::database {

enum class ColumnKind : uint8_t {
  Name,
  Technology,  // the packed fields, as their texts
  Compensation,
  SupplyType,
  Amplifiers,
  ShortCircuit,
  LatchUp,
  OffsetAdjust,
  PairMinimum,  // the halves of a pair section's entry
  PairMaximum,
  Value,       // a plain section's text
  Conditions,  // a list of condition phrases
};

struct CatalogueColumn {
  std::string_view name;
  ColumnKind kind;
  uint8_t recordOffset;  // the index byte, or the condition string; 0 for packed
  int8_t section;        // the dictionary, -1 for none
  uint8_t maximum;       // characters of a text, or conditions of a list
};

// The columns of a catalogue row, in order.
const std::vector<CatalogueColumn>& CatalogueColumns();

struct CatalogueCell {
  int column = 0;                    // where it starts in its line, in characters; 0 unknown
  std::string text;                  // code page 437; unused by Conditions columns
  std::vector<std::string> phrases;  // Conditions columns only
};

struct CatalogueRow {
  int line = 0;                      // row in the source file, for messages
  std::vector<CatalogueCell> cells;  // one per column
};

// One message: the file, the line and the column (in characters, both
// counted from 1; 0 where unknown) and what it says.
struct Diagnostic {
  std::string file;
  int line = 0;
  int column = 0;
  std::string text;
};

// "FILE:LINE:COLUMN: SEVERITY: TEXT", the form editors jump to; what is
// unknown is left out ("SEVERITY: TEXT" without a file).
std::string FormatDiagnostic(const Diagnostic& d, std::string_view severity);

// Errors stop a build; warnings tell what a dump could not keep.
struct Diagnostics {
  std::vector<Diagnostic> errors;
  std::vector<Diagnostic> warnings;
  bool ok() const { return errors.empty(); }
};

// The message about column C (counted from 1) of a catalogue row: at the
// cell's place, its text "column C (NAME): message". Column 0: the row.
Diagnostic CellMessage(std::string_view file, const CatalogueRow& row, int column,
                       std::string_view message);

// Builds the dictionaries (distinct texts in order of first appearance) and
// the device records. Any broken limit is an error naming row and column.
bool CompileCatalogue(const std::vector<CatalogueRow>& rows, std::string_view file, Database& db,
                      Diagnostics& d);

// The rows that compile back into the database (warnings for what the text
// form cannot keep).
std::vector<CatalogueRow> DecompileDatabase(const Database& db, Diagnostics& d);

}  // namespace tessavar::database
