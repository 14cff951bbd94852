#pragma once
// A dictionary holds 255 distinct texts. When the devices of one column (or
// of a pair of columns, such as a temperature range) bring more, the
// closest figures are merged until 255 remain: each step takes the two
// distinct values nearest to each other (by ratio) and writes the rarer as
// the more frequent, so no new texts appear and the least rounding is done.
#include <string>
#include <vector>

namespace tessavar::importer {

inline constexpr size_t kDistinctTexts = 255;

// One device's texts in the column(s); empty when it has no value.
using DistinctKey = std::vector<std::string>;

struct DistinctFit {
  int merged = 0;                      // distinct values merged away
  int devicesChanged = 0;              // devices whose texts were replaced
  double largestChange = 0;            // the largest relative change of a figure
  std::string largestFrom, largestTo;  // that change, as texts
};

// Replaces keys so that at most `limit` distinct non-empty keys remain.
DistinctFit FitDistinct(std::vector<DistinctKey>& keys, size_t limit = kDistinctTexts);

}  // namespace tessavar::importer
