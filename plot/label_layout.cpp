#include "plot/label_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/text/cp437.h"

namespace tessavar::plot {
namespace {

constexpr double kGap = 5;           // between a marker's centre and its label
constexpr double kCharWidth = 7.2;   // of the 11-pixel sans-serif font, capitals and digits
constexpr double kBaselineDrop = 4;  // from the middle of a line to its baseline
constexpr double kCellSize = 16;     // of the grid that finds the boxes near a place
constexpr double kRoom = 3;          // between two names on one line

LabelPlace PlaceAt(const LabelWish& w, int where) {
  double h = kLabelHeight;
  switch (where) {
    case 0:  // right
      return {w.x + kGap,
              w.y + kBaselineDrop,
              Anchor::Start,
              {w.x + kGap, w.y - h / 2, w.x + kGap + w.width, w.y + h / 2}};
    case 1:  // left
      return {w.x - kGap,
              w.y + kBaselineDrop,
              Anchor::End,
              {w.x - kGap - w.width, w.y - h / 2, w.x - kGap, w.y + h / 2}};
    case 2:  // above
      return {w.x,
              w.y - kGap - 2,
              Anchor::Middle,
              {w.x - w.width / 2, w.y - kGap - h, w.x + w.width / 2, w.y - kGap}};
    default:  // below
      return {w.x,
              w.y + kGap + h - 2,
              Anchor::Middle,
              {w.x - w.width / 2, w.y + kGap, w.x + w.width / 2, w.y + kGap + h}};
  }
}

// The placed labels, filed under every grid cell their box touches.
class Grid {
 public:
  explicit Grid(Box area)
      : area_(area),
        columns_(std::max(1, static_cast<int>(std::ceil((area.right - area.left) / kCellSize)))),
        rows_(std::max(1, static_cast<int>(std::ceil((area.bottom - area.top) / kCellSize)))),
        cells_(static_cast<size_t>(columns_ * rows_)) {}

  // Whether the box, with a little room around it, overlaps nothing filed.
  bool Free(const Box& b) const {
    Box room{b.left - kRoom, b.top, b.right + kRoom, b.bottom};
    return Visit(*this, room, [&](const std::vector<Box>& cell) {
      for (const Box& o : cell)
        if (o.Overlaps(room)) return false;
      return true;
    });
  }
  void Add(const Box& b) {
    Visit(*this, b, [&](std::vector<Box>& cell) {
      cell.push_back(b);
      return true;
    });
  }

 private:
  int Column(double x) const {
    return std::clamp(static_cast<int>((x - area_.left) / kCellSize), 0, columns_ - 1);
  }
  int Row(double y) const {
    return std::clamp(static_cast<int>((y - area_.top) / kCellSize), 0, rows_ - 1);
  }
  // f on every cell the box touches, until it returns false; for the const
  // and the mutable grid. Whether it went through them all.
  template <typename Self, typename F>
  static bool Visit(Self& self, const Box& b, F f) {
    for (int r = self.Row(b.top); r <= self.Row(b.bottom); ++r)
      for (int c = self.Column(b.left); c <= self.Column(b.right); ++c)
        if (!f(self.cells_[static_cast<size_t>(r) * static_cast<size_t>(self.columns_) +
                           static_cast<size_t>(c)]))
          return false;
    return true;
  }

  Box area_;
  int columns_, rows_;
  std::vector<std::vector<Box>> cells_;
};

}  // namespace

std::vector<std::optional<LabelPlace>> PlaceLabels(std::span<const LabelWish> wishes, Box area,
                                                   std::span<const Box> obstacles) {
  std::vector<std::optional<LabelPlace>> placed(wishes.size());
  Grid grid(area);
  for (const Box& b : obstacles) grid.Add(b);
  for (size_t i = 0; i < wishes.size(); ++i) {
    std::optional<LabelPlace> inside;
    for (int where = 0; where < 4; ++where) {
      LabelPlace p = PlaceAt(wishes[i], where);
      if (!p.box.Inside(area)) continue;
      if (!inside) inside = p;
      if (grid.Free(p.box)) {
        placed[i] = p;
        break;
      }
    }
    if (!placed[i] && wishes[i].forced) placed[i] = inside ? inside : PlaceAt(wishes[i], 0);
    if (placed[i]) grid.Add(placed[i]->box);
  }
  return placed;
}

double LabelWidth(std::string_view text) {
  return static_cast<double>(platform::Utf8Characters(text)) * kCharWidth;
}

}  // namespace tessavar::plot
