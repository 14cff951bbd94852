/*
 * Turns the plot data into lines of text, written from the top down: the y title, the grid, the x
 * axis with its labels, the x title, the legend and the notes. The y labels are measured first,
 * since they set the margin and so the width left for the grid. Points are then gathered into
 * cells before anything is drawn, because several can share a cell and one glyph has to stand for
 * them all. Points and ticks both pass from an axis fraction through Place to an index, which
 * keeps them on the same scale.
 */
#include "plot/terminal_plot.h"

#include <algorithm>
#include <cmath>

#include "platform/text/cp437.h"
#include "plot/axis.h"
#include "plot/pareto.h"
#include "plot/si_text.h"
#include "plot/svg_plot.h"

namespace tessavar::plot {
namespace {

constexpr int kMinimumColumns = 40;
constexpr char32_t kBrailleBase = 0x2800;
// The braille dot of each place in a cell: [column][row].
constexpr uint8_t kDotBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
constexpr std::string_view kOtherGlyph = "\xC2\xB7";      // ·
constexpr std::string_view kEdgeGlyph = "\xE2\x97\x8F";   // ●
constexpr std::string_view kVertical = "\xE2\x94\x82";    // │
constexpr std::string_view kHorizontal = "\xE2\x94\x80";  // ─
constexpr std::string_view kCorner = "\xE2\x94\x94";      // └
constexpr std::string_view kTickDown = "\xE2\x94\xAC";    // ┬

// What the points falling in one cell add up to. The flags are independent, so the order in which
// points arrive does not matter; the precedence is settled when the grid is written.
struct Cell {
  uint8_t dots = 0;
  bool other = false;
  bool edge = false;
};

// The cell of column c in row r of a grid width cells wide.
size_t CellIndex(int r, int c, int width) {
  return static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c);
}

// Fraction 0 gives the first place and 1 the last, hence count - 1: 0.5 among 150 places is 74.5,
// rounded to 75. The clamp keeps a fraction outside 0 to 1 on the border instead of outside the
// grid.
int Place(double fraction, int count) {
  return std::clamp(static_cast<int>(std::lround(fraction * (count - 1))), 0, count - 1);
}

// Characters of a UTF-8 text.
int Width(std::string_view text) {
  return static_cast<int>(platform::Utf8Characters(text));
}

// Pads on the left, so the text ends at the given width; a text already wider comes back uncut.
std::string Padded(std::string_view text, int width) {
  return std::string(static_cast<size_t>(std::max(0, width - Width(text))), ' ') +
         std::string(text);
}

// The line cut to columns characters, its end marked with "…" when cut.
std::string Fit(std::string_view line, int columns) {
  if (Width(line) <= columns) return std::string(line);
  std::string cut;
  int count = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so the cut falls only between characters.
    // With columns 5, "abcdefg" stops at the fifth character and becomes "abcd…", again 5 wide.
    bool starts = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    if (starts && ++count == columns) break;
    cut += line[i];
  }
  return cut + "\xE2\x80\xA6";
}

}  // namespace

std::string RenderTerminal(const PlotData& data, std::span<const size_t> edge, int columns) {
  columns = std::max(columns, kMinimumColumns);
  Axis x = AxisOf(data, true), y = AxisOf(data, false);
  std::vector<Tick> xTicks = x.Ticks(), yTicks = y.Ticks();
  int margin = 0;
  for (const Tick& t : yTicks) margin = std::max(margin, Width(t.label));
  int width = columns - margin - 1;  // the cells right of the axis line
  // About a quarter as many rows as cells across, within 8 to 24: 75 cells give 18 rows.
  int height = std::clamp(width / 4, 8, 24);

  std::vector<Cell> cells(static_cast<size_t>(width * height));
  std::vector<bool> onEdge(data.points.size(), false);
  // The edge holds indexes into data.points, so it must have been computed from these same points.
  for (size_t i : edge) onEdge[i] = true;
  for (size_t i = 0; i < data.points.size(); ++i) {
    const PlotPoint& p = data.points[i];
    int dx = Place(x.Fraction(p.x), 2 * width);
    // Text rows run downwards while y grows upwards, so the place is flipped: with 18 rows,
    // fraction 0 is dot row 71, the lowest dot of row 17.
    int dy = 4 * height - 1 - Place(y.Fraction(p.y), 4 * height);
    Cell& c = cells[CellIndex(dy / 4, dx / 2, width)];
    if (onEdge[i]) c.edge = true;
    if (p.candidate)
      c.dots |= kDotBits[dx % 2][dy % 4];
    else
      c.other = true;
  }
  // The row of each labelled y tick.
  std::vector<std::string> rowLabels(static_cast<size_t>(height));
  // Two labels that round to the same row do not both fit; the later tick's label stays.
  for (const Tick& t : yTicks)
    if (!t.label.empty())
      rowLabels[static_cast<size_t>(height - 1 - Place(y.Fraction(t.value), height))] = t.label;

  std::string out = Fit(data.y.title, columns) + "\n";
  for (int r = 0; r < height; ++r) {
    out += Padded(rowLabels[static_cast<size_t>(r)], margin);
    // This glyph also ends the trimming of trailing blanks below, which has no other stop in an
    // empty row.
    out += kVertical;
    for (int c = 0; c < width; ++c) {
      const Cell& cell = cells[CellIndex(r, c, width)];
      // An edge point hides the dots of its cell, and dots hide the mark of the other points.
      if (cell.edge)
        out += kEdgeGlyph;
      else if (cell.dots)
        platform::AppendUtf8(out, kBrailleBase + cell.dots);
      else if (cell.other)
        out += kOtherGlyph;
      else
        out += ' ';
    }
    while (out.back() == ' ') out.pop_back();
    out += '\n';
  }
  // The x axis with its ticks, and their labels where they fit.
  std::string axis(static_cast<size_t>(margin), ' ');
  axis += kCorner;
  std::vector<bool> tickAt(static_cast<size_t>(width), false);
  // The labels' line, one UTF-8 text a cell.
  std::vector<std::string> placed(static_cast<size_t>(margin + 1 + width), " ");
  // The first cell the next label may start in, one blank after the last one placed.
  int freeFrom = 0;
  for (const Tick& t : xTicks) {
    if (t.label.empty()) continue;
    int c = Place(x.Fraction(t.value), width);
    tickAt[static_cast<size_t>(c)] = true;
    int w = Width(t.label);
    // Centred under its tick, but kept within the line; a label near the left end may reach under
    // the margin.
    int start = std::clamp(margin + 1 + c - w / 2, 0, static_cast<int>(placed.size()) - w);
    // Only the label is dropped; its tick is already marked.
    if (start < freeFrom) continue;
    placed[static_cast<size_t>(start)] = t.label;
    // The whole label sits in its first cell, so the other cells it covers are emptied to keep the
    // line's width.
    for (int k = 1; k < w; ++k) placed[static_cast<size_t>(start) + static_cast<size_t>(k)].clear();
    freeFrom = start + w + 1;
  }
  for (int c = 0; c < width; ++c) axis += tickAt[static_cast<size_t>(c)] ? kTickDown : kHorizontal;
  out += axis + "\n";
  std::string labelLine;
  for (const std::string& s : placed) labelLine += s;
  while (!labelLine.empty() && labelLine.back() == ' ') labelLine.pop_back();
  out += labelLine + "\n";
  // Padding to half the sum of both widths centres the title: 20 characters in 80 columns end at
  // 50, with 30 blanks on each side.
  out += Fit(Padded(data.x.title, (margin + 1 + width + Width(data.x.title)) / 2), columns) + "\n";

  size_t candidates = CandidateCount(data);
  // The legend on one line where it fits, else an item a line.
  std::vector<std::string> legend = {
      "\xE2\xA3\xBF " + std::to_string(candidates) +
      (data.criteria.empty() ? " devices" : " pass " + data.criteria)};
  if (!data.criteria.empty())
    legend.push_back(std::string(kOtherGlyph) + " " +
                     std::to_string(data.points.size() - candidates) + " do not");
  legend.push_back(std::string(kEdgeGlyph) + " Pareto edge: " + std::to_string(edge.size()));
  std::string line;
  for (const std::string& item : legend) line += (line.empty() ? "" : "   ") + item;
  if (Width(line) <= columns) {
    out += line + "\n";
  } else {
    for (const std::string& item : legend) out += Fit(item, columns) + "\n";
  }
  // Points at the same place share one glyph, so their names are given here.
  for (EdgeGroup g : CoincidentGroups(data.points, edge))
    out += Fit("  " + EdgeGroupLine(data, edge, g), columns) + "\n";
  for (const std::string& note : NotDrawnNotes(data)) out += Fit(note, columns) + "\n";
  return out;
}

}  // namespace tessavar::plot
