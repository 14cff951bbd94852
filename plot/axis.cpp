/*
 * Turns a set of figures into an axis range and its labelled ticks. The constructor fixes the low
 * and high ends and, for a linear axis, the step; Fraction and Ticks only read them. Callers
 * filter figures with Drawable first, because the range is computed from logarithms or differences
 * that need finite and, on a log axis, positive input.
 */
#include "plot/axis.h"

#include <algorithm>
#include <cmath>

#include "plot/si_text.h"

namespace tessavar::plot {
namespace {

// A round step near span / 5: 1, 2 or 5 times a power of ten.
double RoundStep(double span) {
  // The span must be above zero for the logarithm. A span of 7 gives raw 1.4 and power 1, so 1 is
  // too small and the step is 2.
  double raw = span / 5;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  // The factor 0.999 absorbs rounding, so a raw step a hair above 2 still takes 2 rather than 5.
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw * 0.999) return m * power;
  return 10 * power;
}

// Decades shown with minor ticks; wider axes only label the decades.
constexpr int kMinorTickDecades = 4;

}  // namespace

bool Drawable(Scale scale, double value) {
  return std::isfinite(value) && (scale == Scale::Linear || value > 0);
}

Axis::Axis(Scale scale, std::span<const double> values, database::Dimension dimension)
    : scale_(scale), dimension_(dimension) {
  // With no values the minimum and maximum would point past the end, so the range is set directly.
  if (values.empty()) {
    low_ = scale == Scale::Log ? 1 : 0;
    high_ = scale == Scale::Log ? 10 : 1;
    if (scale == Scale::Linear) step_ = 0.2;
    return;
  }
  auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  double min = *lo, max = *hi;
  if (scale == Scale::Log) {
    // The 1e-9 slack keeps an exact power of ten in its own decade when log10 comes out slightly
    // off. Figures from 30 to 4500 give 10 to 10000.
    low_ = std::pow(10.0, std::floor(std::log10(min) + 1e-9));
    high_ = std::pow(10.0, std::ceil(std::log10(max) - 1e-9));
    // A single figure of 100 would give an empty range from 100 to 100, and Fraction would divide
    // by zero.
    if (high_ <= low_) high_ = low_ * 10;
    return;
  }
  // Equal figures get room on both sides: all 4 becomes 2 to 6, all 0 becomes -1 to 1.
  if (max == min) {
    double pad = min == 0 ? 1 : std::fabs(min) / 2;
    min -= pad;
    max += pad;
  }
  step_ = RoundStep(max - min);
  // Both ends become multiples of the step: 0.3 to 6.8 has step 2 and gives 0 to 8.
  low_ = std::floor(min / step_ + 1e-9) * step_;
  high_ = std::ceil(max / step_ - 1e-9) * step_;
  if (high_ <= low_) high_ = low_ + step_;
}

double Axis::Fraction(double value) const {
  if (scale_ == Scale::Log)
    return (std::log10(value) - std::log10(low_)) / (std::log10(high_) - std::log10(low_));
  return (value - low_) / (high_ - low_);
}

std::vector<Tick> Axis::Ticks() const {
  std::vector<Tick> ticks;
  if (scale_ == Scale::Log) {
    int first = static_cast<int>(std::lround(std::log10(low_)));
    int last = static_cast<int>(std::lround(std::log10(high_)));
    bool minor = last - first <= kMinorTickDecades;
    for (int e = first; e <= last; ++e) {
      double decade = std::pow(10.0, e);
      ticks.push_back({decade, SiText(decade, dimension_)});
      // The last decade is the end of the axis, so its multiples would lie beyond it.
      if (minor && e < last)
        for (int m = 2; m <= 9; ++m) ticks.push_back({m * decade, {}});
    }
    return ticks;
  }
  int count = static_cast<int>(std::lround((high_ - low_) / step_));
  for (int i = 0; i <= count; ++i) {
    // Multiplying afresh avoids the rounding error that repeated addition would build up.
    double value = low_ + i * step_;
    if (std::fabs(value) < step_ * 1e-9) value = 0;  // no "-1.1e-16"
    ticks.push_back({value, SiText(value, dimension_)});
  }
  return ticks;
}

}  // namespace tessavar::plot
