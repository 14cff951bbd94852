#pragma once
// The search near its physical limit, to set the search's figures beside:
// every tested value replaced by its rank among the parameter's distinct
// numbers (16 bits, so each test is one integer comparison), one column per
// criterion, scanned in blocks of 64 devices with a bit mask of the devices
// still in the running.
#include <cstdint>
#include <vector>

#include "criteria/criteria.h"
#include "database/database.h"

namespace tessavar::bench {

// The columns and the selection's rank intervals are made when it is built
// (as SQLite's table and statement are); Run is the scan alone and writes the
// match list as FindMatches does.
class RankFilter {
 public:
  RankFilter(const database::Database& db, const criteria::CriteriaSelection& selection);
  // Each block's verdicts packed by multiplication, eight at a time.
  void Run(database::Database& db) const;
  // The same with the search's own block verdicts (vector compares and
  // movemask where the target has them): the tighter stand-in, now that the
  // search packs that way.
  void RunWithVectors(database::Database& db) const;

 private:
  template <class Verdicts>
  void Scan(database::Database& db, Verdicts verdicts) const;

  struct Test {
    std::vector<uint16_t> ranks;  // one a device, padded to whole blocks
    uint16_t low = 1;             // the passing ranks: low..low+span; low 1, span 0 and no
    uint16_t span = 0;            // rank 1 in the column when none passes
    int passing = 0;              // how many devices pass it alone
  };
  int devices_ = 0;
  std::vector<Test> tests_;  // the fewest passing first
};

}  // namespace tessavar::bench
