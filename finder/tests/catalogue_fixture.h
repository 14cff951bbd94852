/*
 * Builds a catalogue of seven devices for the finder's tests and loads it through the catalogue
 * loader. FixtureRows holds the plain rows, and CatalogueDatabase turns each into a catalogue
 * record, setting only what is known. Tests compare searches of the database with filters over the
 * same rows, so a row's place plus one has to be its device number.
 */
#pragma once
// A small catalogue database in memory, filled by the catalogue loader from
// device rows: single, dual, both and no supply ranges, and the facts the
// finder selects by. The rows stay beside it, for the tests' own filters.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_loading.h"
#include "catalogue_file/catalogue_schema.h"

namespace tessavar::finder::testing {

// Supply voltages in volts; a dual range is given per side, so 1.5..18 means ±1.5 to ±18 V.
struct Range {
  double minimum = 0, maximum = 0;
};

// Fields left off the end of a row keep their defaults and so count as unknown, as compensated
// does for the rows after the second.
struct FixtureRow {
  std::string part, maker, package;  // empty: unknown
  int amplifiers = 0;                // 0: unknown
  int rri = -1, rro = -1;            // -1: unknown
  std::optional<Range> single, dual;
  std::string measured;  // "SINGLE", "DUAL" or empty
  std::optional<double> noise1k;
  std::optional<double> vio;
  int compensated = -1;  // -1: unknown
};

// Tests name devices by number and spell out whole outputs, so a new row belongs at the end, and
// its values can still change the expected lists.
inline const std::vector<FixtureRow>& FixtureRows() {
  static const std::vector<FixtureRow> rows = {
      {"SGL-ONLY-A", "TI", "SOIC-8", 1, 1, 1, Range{1.8, 5.5}, {}, "", 8, 100, 1},
      {"DUAL-ONLY-B", "Analog Devices", "SOT-23-5", 1, 0, 1, {}, Range{2, 18}, "", 12.5, 50, 0},
      {"BOTH-SINGLE-C", "Texas Instruments", "SOIC-8", 2, -1, 0, Range{3, 36}, Range{1.5, 18},
       "SINGLE", 10, 25},
      {"BOTH-DUAL-D",
       "Microchip",
       "MSOP-8",
       2,
       1,
       -1,
       Range{2.7, 12},
       Range{1.35, 6},
       "DUAL",
       {},
       200},
      {"NO-RANGE-E", "TI", "SOIC-8", 4, 0, 0, {}, {}, "", 3.2, 10},
      {"A-LONG-PART-NUMBER-F(TOKMAS)", "", "soic-8", 1, -1, -1, Range{5, 30}, Range{2.5, 15},
       "DUAL", 9.99, 80},
      {"EIGHT-G", "Maxim", "TQFN-24", 8, 1, 1, Range{2, 5}, {}, "", 20, 1000},
  };
  return rows;
}

inline database::Database CatalogueDatabase() {
  using catalogue_file::CatalogueValue;
  catalogue_file::Catalogue c;
  for (const FixtureRow& s : FixtureRows()) {
    catalogue_file::CatalogueRecord row(catalogue_file::CatalogueColumns().size());
    auto set = [&](std::string_view column, CatalogueValue v) {
      // A negative place is reported with the column's name, and at() then throws instead of
      // writing outside the record.
      int place = catalogue_file::ColumnIndex(column);
      EXPECT_GE(place, 0) << column;
      row.at(static_cast<size_t>(place)) = std::move(v);
    };
    set("PartNumber", s.part);
    if (!s.maker.empty()) set("Maker", s.maker);
    if (!s.package.empty()) set("Package", s.package);
    if (s.amplifiers) set("AmplifiersPerPackage", int64_t{s.amplifiers});
    // Here 0 is a known "no" and must be stored; only -1 leaves the column unset. For the
    // amplifiers above, 0 itself means unknown.
    if (s.rri >= 0) set("RailToRailInput", int64_t{s.rri});
    if (s.rro >= 0) set("RailToRailOutput", int64_t{s.rro});
    if (s.single) {
      set("VccSingleMin", s.single->minimum);
      set("VccSingleMax", s.single->maximum);
    }
    if (s.dual) {
      set("VccDualMin", s.dual->minimum);
      set("VccDualMax", s.dual->maximum);
    }
    if (!s.measured.empty()) set("MeasuredSupply", s.measured);
    if (s.noise1k) set("Noise1kHz", *s.noise1k);
    if (s.vio) set("VioMax25", *s.vio);
    if (s.compensated >= 0) set("Compensation", int64_t{s.compensated});
    set("DatasheetUrl", "https://example.com/" + s.part + ".pdf");
    c.devices.push_back(std::move(row));
  }
  database::Database db;
  std::string error;
  // A failed load marks the test as failed with the loader's message, but the database is still
  // returned.
  EXPECT_TRUE(catalogue_file::FillDatabase(c, db, error)) << error;
  return db;
}

}  // namespace tessavar::finder::testing
