#pragma once
// Where device names go beside their markers: each label takes the first of
// four places (right, left, above, below) that stays inside the plot area and
// overlaps no label placed before it; a label with no such place is left out,
// unless it is forced (named with --label), which takes the first place inside.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tessavar::plot {

struct Box {
  double left, top, right, bottom;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool Inside(const Box& o) const {
    return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
  }
};

enum class Anchor : uint8_t { Start, Middle, End };

struct LabelWish {
  double x, y;   // the marker's centre
  double width;  // of the text
  bool forced = false;
};

struct LabelPlace {
  double x, y;  // the text's anchor point on its baseline
  Anchor anchor;
  Box box;
};

inline constexpr double kLabelHeight = 12;

// In the order given, which decides who wins a place; no label covers one
// of the obstacles (the markers).
std::vector<std::optional<LabelPlace>> PlaceLabels(std::span<const LabelWish> wishes, Box area,
                                                   std::span<const Box> obstacles = {});

// The width of a text of the label font (UTF-8, by its characters).
double LabelWidth(std::string_view text);

}  // namespace tessavar::plot
