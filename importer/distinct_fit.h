#pragma once
// A dictionary holds 255 distinct texts. When the devices of one column (or
// of a pair of columns, such as a temperature range) bring more, the
// closest figures are merged until 255 remain: each step takes the two
// distinct values nearest to each other (by ratio) and writes the rarer as
// the more frequent, so no new texts appear and the least rounding is done.
#include <string>
#include <vector>

#include "database/decimal_text.h"

namespace tessavar::importer {

// The rounding rules of figures live with the database's texts.
using database::SafeSide;

inline constexpr size_t kDistinctTexts = 255;

// One device's texts in the column(s); empty when it has no value.
using DistinctKey = std::vector<std::string>;

struct DistinctFit {
  int merged = 0;                      // distinct values merged away
  int devicesChanged = 0;              // devices whose texts were replaced
  int devicesCleared = 0;              // devices whose texts were left out
  double largestChange = 0;            // the largest relative change of a figure
  std::string largestFrom, largestTo;  // that change, as texts
};

// Replaces keys so that at most `limit` distinct non-empty keys remain. A
// value is merged only into one on the safe side of each of its texts
// (`sides`, one per text of a key; none for no such rule): of two values
// the one that makes no device look better is kept. Values that have no
// such neighbour left are cleared where the limit still is passed.
DistinctFit FitDistinct(std::vector<DistinctKey>& keys, size_t limit = kDistinctTexts,
                        const std::vector<SafeSide>& sides = {});

}  // namespace tessavar::importer
