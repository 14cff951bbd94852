#pragma once
// How far a device exceeds the bounds it meets.
#include <optional>
#include <vector>

#include "answers/design_bounds.h"
#include "database/database.h"
#include "finder/criterion_text.h"

namespace tessavar::answers {

// A bound as the finder judges it, beside the bound it was derived as.
struct JudgedBound {
  const DerivedBound* derived;
  finder::Criterion criterion;
};

// The device's figure over a lower bound, or an upper bound over the
// figure: 1 where it just meets it. None for a text, a range or a figure
// that is not available; infinite for a figure of 0 under an upper bound.
std::optional<double> MarginOf(const database::Database& db, int device, const JudgedBound& bound);

// The smallest margin over the bounds that carry the margin factor, and the
// bound it belongs to; none when no such bound has a margin.
struct WorstMargin {
  std::optional<double> margin;
  const JudgedBound* bound = nullptr;
};
WorstMargin WorstMarginOf(const database::Database& db, int device,
                          const std::vector<JudgedBound>& bounds);

}  // namespace tessavar::answers
