// Every choice of every criterion row finds some devices of the demonstration
// catalogue and none finds them all, so that each choice shows something.
// The figures are read here as the search reads them, not through the judge.
#include <gtest/gtest.h>

#include <string>

#include "criteria/criteria.h"
#include "database/tests/demo_database.h"

namespace tessavar::criteria {
namespace {

using database::testing::InInterval;
using database::testing::SingleKind;

class DemoCoverage : public database::testing::DemoCatalogue {};

// Whether device d lies in the choice, by the row's reading.
bool Passes(const database::Database& db, int d, const CriterionRow& row,
            const CriterionChoice& choice) {
  bool naFails = row.notAvailable == NotAvailableRule::Fails;
  switch (row.reads) {
    case CriterionReads::SupplyType:
      return std::string_view(SingleKind(db, d) ? "SINGLE" : "DUAL") == choice.text;
    case CriterionReads::SupplyMinimum:
    case CriterionReads::SupplyMaximum: {
      auto range = database::PairValue(
          db, d,
          SingleKind(db, d) ? database::ParameterId::VccSingle : database::ParameterId::VccDual);
      std::string_view end =
          row.reads == CriterionReads::SupplyMinimum ? range.minimum : range.maximum;
      return InInterval(end, choice.low, choice.high, naFails);
    }
    case CriterionReads::Value:
      break;
  }
  return InInterval(database::Value(db, d, row.parameter), choice.low, choice.high, naFails);
}

TEST_F(DemoCoverage, EveryChoiceFindsSomeDevicesAndNoneFindsAll) {
  const int n = db().DeviceCount();
  for (const CriterionRow& row : Criteria()) {
    for (uint8_t slot = 1; slot < row.choices.offered; ++slot) {
      const CriterionChoice& choice = row.choices.slots[slot];
      int found = 0;
      for (int d = 1; d <= n; ++d) found += Passes(db(), d, row, choice) ? 1 : 0;
      std::string what = std::string(row.finderName) + " \"" + std::string(choice.text) + "\"";
      EXPECT_GT(found, 0) << what << " finds nothing";
      EXPECT_LT(found, n) << what << " finds every device";
    }
  }
}

}  // namespace
}  // namespace tessavar::criteria
