/*
 * Turns an interval into an own bound and words it by which end is open.
 */
#include "selection/additions.h"

#include <charconv>
#include <cmath>

namespace tessavar::selection {
namespace {

std::string Figure(double v) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

OwnBound OwnBoundOf(double low, double high) {
  std::string text;
  // Tested first, so 0 to infinity reads as at least 0.
  if (std::isinf(high))
    text = "\xF2 " + Figure(low);
  else if (low <= 0)
    text = "\xF3 " + Figure(high);
  else
    text = Figure(low) + " to " + Figure(high);
  return {low, high, text};
}

}  // namespace tessavar::selection
