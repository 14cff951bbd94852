#pragma once
// The columns of the catalogue database's device table, in order: their
// names (the catalogue's column names where the classic catalogue has the
// same fact), their kind and the SQL that makes the file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessavar::catalogue_file {

// Written as PRAGMA user_version; a file of another version is refused.
inline constexpr int kSchemaVersion = 1;
// Written as PRAGMA application_id ("TSVC"): what tells a catalogue from
// any other SQLite file.
inline constexpr uint32_t kApplicationId = 0x54535643;

enum class ColumnType : uint8_t {
  PartNumber,  // TEXT, never NULL or empty, unique
  Text,        // TEXT or NULL
  Count,       // INTEGER of at least 1, or NULL
  Flag,        // INTEGER 0 or 1, or NULL (the catalogue text: NO, YES; NA or empty for NULL)
  Supply,      // TEXT 'SINGLE' or 'DUAL', the supply the figures were measured with
  Figure,      // REAL in the data book's unit, or NULL
  Conditions,  // INTEGER: a row of the conditions table (its phrases one a line); NULL for none
  Row,         // INTEGER of at least 1, or NULL
};

struct CatalogueColumn {
  std::string_view name;
  ColumnType type;
};

std::span<const CatalogueColumn> CatalogueColumns();
// The column's place, or -1.
int ColumnIndex(std::string_view name);

// The statements that make an empty catalogue database.
std::string SchemaStatements();

}  // namespace tessavar::catalogue_file
