/*
 * Builds the SQL that creates a catalogue database and answers questions about its device columns,
 * all from one constant table of names and types. The table's order fixes both the order of the
 * columns in the CREATE statement and the index a name is looked up by, so the two cannot drift
 * apart. Nothing here opens a database or keeps state.
 */
#include "catalogue_file/catalogue_schema.h"

#include <iterator>

namespace tessavar::catalogue_file {
namespace {

using enum ColumnType;

// The order matters: a column's position here is its index for ColumnIndex and CatalogueColumns.
// The names go into the SQL unquoted, so each must be a plain identifier that is no SQL keyword.
constexpr CatalogueColumn kColumns[] = {
    {"PartNumber", PartNumber},
    {"Maker", Text},
    {"Package", Text},
    {"AmplifiersPerPackage", Count},
    {"Technology", Text},
    {"Compensation", Flag},
    {"MeasuredSupply", Supply},
    {"ShortCircuitProtection", Flag},
    {"LatchUpProtection", Flag},
    {"OffsetAdjust", Flag},
    {"RailToRailInput", Flag},
    {"RailToRailOutput", Flag},
    {"TemperatureMin", Figure},
    {"TemperatureMax", Figure},
    {"VccDualMin", Figure},
    {"VccDualMax", Figure},
    {"VccSingleMin", Figure},
    {"VccSingleMax", Figure},
    {"VioMax25", Figure},
    {"VioMaxTemp", Figure},
    {"AlphaVio", Figure},
    {"OffsetDrift", Figure},
    {"IioTyp25", Figure},
    {"IioMaxTemp", Figure},
    {"IibTyp25", Figure},
    {"IibMaxTemp", Figure},
    {"VicrNeg25", Figure},
    {"VicrPos25", Figure},
    {"VicrNegTemp", Figure},
    {"VicrPosTemp", Figure},
    {"AvdMin25", Figure},
    {"AvdMinTemp", Figure},
    {"ChopperFrequency", Figure},
    {"InputResistance", Figure},
    {"OutputResistance", Figure},
    {"CmrrMin25", Figure},
    {"CmrrMinTemp", Figure},
    {"Ios25", Figure},
    {"IccMax25", Figure},
    {"IccMaxTemp", Figure},
    {"Bandwidth25", Figure},
    {"BandwidthTemp", Figure},
    {"SlewRatePos25", Figure},
    {"SlewRatePosTemp", Figure},
    {"SlewRateNeg25", Figure},
    {"SlewRateNegTemp", Figure},
    {"Noise10Hz", Figure},
    {"Noise1kHz", Figure},
    {"Noise10kHz", Figure},
    {"DataBookPage", Text},
    {"VioConditions", Conditions},
    {"AlphaVioConditions", Conditions},
    {"DriftConditions", Conditions},
    {"IioConditions", Conditions},
    {"IibConditions", Conditions},
    {"VicrConditions", Conditions},
    {"AvdConditions", Conditions},
    {"CmrrConditions", Conditions},
    {"IosConditions", Conditions},
    {"IccConditions", Conditions},
    {"BandwidthConditions", Conditions},
    {"SlewRateConditions", Conditions},
    {"NoiseConditions", Conditions},
    {"DatasheetUrl", Text},
    {"SourcePartNumber", Text},
    {"SourceFile", Text},
    {"SourceRow", Row},
};

// SQLite lets a CHECK pass when its result is NULL, so every column but a PartNumber one may be
// left NULL and its constraint binds only the values present. A Flag named OffsetAdjust gives
// "OffsetAdjust INTEGER CHECK (OffsetAdjust IN (0, 1))".
std::string ColumnDefinition(const CatalogueColumn& c) {
  const std::string name(c.name);
  switch (c.type) {
    case PartNumber:
      return name + " TEXT NOT NULL UNIQUE CHECK (" + name + " <> '')";
    case Text:
      return name + " TEXT";
    case Conditions:
      // SQLite enforces this reference only on connections that turn foreign_keys on.
      return name + " INTEGER REFERENCES conditions (id)";
    case Count:
    case Row:
      return name + " INTEGER CHECK (" + name + " >= 1)";
    case Flag:
      return name + " INTEGER CHECK (" + name + " IN (0, 1))";
    case Supply:
      return name + " TEXT CHECK (" + name + " IN ('SINGLE', 'DUAL'))";
    case Figure:
      return name + " REAL";
  }
  // Reached only by a type without a case above; a STRICT table refuses a column with no datatype,
  // so the CREATE would fail.
  return name;
}

}  // namespace

std::span<const CatalogueColumn> CatalogueColumns() {
  return kColumns;
}

// Matches the exact spelling, case included: "Maker" gives 1, "maker" gives -1. Check for -1
// before using the result as an index.
int ColumnIndex(std::string_view name) {
  for (size_t i = 0; i < std::size(kColumns); ++i)
    if (kColumns[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SchemaStatements() {
  std::string sql = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                    ";\nPRAGMA user_version = " + std::to_string(kSchemaVersion) +
                    ";\n"
                    "CREATE TABLE catalogue (key TEXT PRIMARY KEY, value TEXT NOT NULL) STRICT;\n"
                    "CREATE TABLE conditions (id INTEGER PRIMARY KEY, phrases TEXT NOT NULL "
                    "UNIQUE) STRICT;\n"
                    "CREATE TABLE device (\n  Number INTEGER PRIMARY KEY";
  // Number comes first in the table, so a column with index i here is column i + 1 of device:
  // PartNumber, index 0, follows Number.
  for (const CatalogueColumn& c : kColumns) sql += ",\n  " + ColumnDefinition(c);
  return sql + "\n) STRICT;\n";
}

}  // namespace tessavar::catalogue_file
