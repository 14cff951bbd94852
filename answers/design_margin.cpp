/*
 * Measures how far a device's figures exceed its bounds, as ratios that can be compared across
 * different units, and picks the smallest as the device's rank.
 */
#include "answers/design_margin.h"

#include <cmath>
#include <limits>

namespace tessavar::answers {

std::optional<double> MarginOf(const database::Database& db, int device, const JudgedBound& bound) {
  const finder::Criterion& c = bound.criterion;
  if (!c.field->numeric) return std::nullopt;
  std::optional<double> value = finder::MissOf(db, device, c).value;
  if (!value) return std::nullopt;
  // Bounds are on magnitudes, so a minimum of -55 °C against "TemperatureMin:40.." gives 55 / 40 =
  // 1.375.
  double magnitude = std::fabs(*value);
  bool lower = c.choice.low > 0, upper = std::isfinite(c.choice.high);
  if (lower == upper) return std::nullopt;  // a range, or no bound at all
  if (lower) return magnitude / c.choice.low;
  if (magnitude == 0) return std::numeric_limits<double>::infinity();
  return c.choice.high / magnitude;
}

WorstMargin WorstMarginOf(const database::Database& db, int device,
                          const std::vector<JudgedBound>& bounds) {
  WorstMargin worst;
  for (const JudgedBound& b : bounds) {
    if (!b.derived->scaled) continue;
    std::optional<double> m = MarginOf(db, device, b);
    // The strict comparison lets the earlier bound keep a tie. The pointer stored below is into
    // the caller's vector, which must outlive the result.
    if (m && (!worst.margin || *m < *worst.margin)) {
      worst.margin = m;
      worst.bound = &b;
    }
  }
  return worst;
}

}  // namespace tessavar::answers
