#pragma once
// A plot's axis: its scale, the range it spans, where a figure lies on it and
// the ticks that label it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/quantity.h"

namespace tessavar::plot {

enum class Scale : uint8_t { Linear, Log };

struct Tick {
  double value;       // in the SI unit
  std::string label;  // with an SI prefix; empty for a minor tick
};

class Axis {
 public:
  // The range of the figures, widened to whole decades (log) or to a round
  // step (linear). Figures that a log axis cannot show (zero, negative) are
  // left out by the caller; an empty span gives the range 1..10 (log) or
  // 0..1 (linear).
  Axis(Scale scale, std::span<const double> values, database::Dimension dimension);

  Scale scale() const { return scale_; }
  double low() const { return low_; }
  double high() const { return high_; }
  // Where value lies, 0 at low and 1 at high.
  double Fraction(double value) const;
  // The major ticks (labelled) and, on a log axis of few decades, the minor
  // ones at 2..9 of each decade; in increasing order.
  std::vector<Tick> Ticks() const;

 private:
  Scale scale_;
  database::Dimension dimension_;
  double low_ = 0, high_ = 1;
  double step_ = 1;  // a linear axis's tick step
};

// Whether a figure can be drawn on an axis of the scale: finite, and above
// zero on a log axis.
bool Drawable(Scale scale, double value);

}  // namespace tessavar::plot
