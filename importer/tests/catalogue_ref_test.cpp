/*
 * Checks that column references and positions in database::CatalogueColumns() translate into each
 * other in both directions. References to the name column, to a parameter and to either end of a
 * range become positions and names, and positions become references again. The column count, one
 * past the last position, stands for a reference that reaches no column.
 */
#include "importer/catalogue_ref.h"

#include <gtest/gtest.h>

#include <set>

#include "database/catalogue.h"

namespace tessavar::importer {
namespace {

using database::ParameterId;
using database::ValueSource;

bool IsRange(ParameterId p) {
  ValueSource s = database::Parameter(p).source;
  return s == ValueSource::Pair || s == ValueSource::DualSupply;
}

TEST(CatalogueRef, TheEndsOfTheRangesAreTheirColumns) {
  const struct {
    ColumnRef ref;
    const char* name;
  } cases[] = {
      {kNameColumn, "Name"},
      {MinimumOf(ParameterId::TemperatureRange), "TemperatureMin"},
      {MaximumOf(ParameterId::TemperatureRange), "TemperatureMax"},
      {MinimumOf(ParameterId::VccSingle), "VccSingleMin"},
      {MaximumOf(ParameterId::VccSingle), "VccSingleMax"},
      {MinimumOf(ParameterId::VccDual), "VccDualMin"},
      {MaximumOf(ParameterId::VccDual), "VccDualMax"},
  };
  for (const auto& c : cases) {
    size_t i = CatalogueIndex(c.ref);
    // Asserted, since the next line uses the position as a subscript and the column count would
    // read past the end.
    ASSERT_LT(i, database::CatalogueColumns().size()) << c.name;
    EXPECT_EQ(database::CatalogueColumns()[i].name, c.name);
    EXPECT_EQ(ColumnName(c.ref), c.name);
  }
}

// Every parameter that is no range is the column of its name, and each
// column is reached by one reference only.
TEST(CatalogueRef, EveryParameterReachesItsOwnColumn) {
  std::set<size_t> reached;
  for (const database::ParameterInfo& p : database::ParameterCatalogue()) {
    if (IsRange(p.id)) {
      // A range has a column for each end but none under its own name, so the plain reference
      // reaches nothing.
      EXPECT_EQ(CatalogueIndex(ColumnOf(p.id)), database::CatalogueColumns().size()) << p.name;
      for (ColumnRef end : {MinimumOf(p.id), MaximumOf(p.id)})
        EXPECT_TRUE(reached.insert(CatalogueIndex(end)).second) << p.name;
      continue;
    }
    EXPECT_EQ(ColumnName(ColumnOf(p.id)), p.name);
    EXPECT_TRUE(reached.insert(CatalogueIndex(ColumnOf(p.id))).second) << p.name;
    EXPECT_EQ(CatalogueIndex(MinimumOf(p.id)), database::CatalogueColumns().size()) << p.name;
  }
  // An end that reached no column would have been inserted as the column count, so its absence
  // shows that each end was found.
  EXPECT_FALSE(reached.count(database::CatalogueColumns().size()));
}

// The way back from a position: every column but the condition lists has the
// reference that reaches it.
TEST(CatalogueRef, EachColumnHasTheReferenceThatReachesIt) {
  const auto& columns = database::CatalogueColumns();
  for (size_t i = 0; i < columns.size(); ++i) {
    std::optional<ColumnRef> ref = ColumnRefAt(i);
    if (columns[i].kind == database::ColumnKind::Conditions) {
      EXPECT_FALSE(ref) << columns[i].name;
      continue;
    }
    ASSERT_TRUE(ref) << columns[i].name;
    EXPECT_EQ(CatalogueIndex(*ref), i) << columns[i].name;
  }
  EXPECT_FALSE(ColumnRefAt(columns.size()));
}

}  // namespace
}  // namespace tessavar::importer
