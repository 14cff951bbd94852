/*
 * Writes a plot as one SVG document, appended piece by piece to a string. RenderSvg builds the two
 * axes and a Mapping from figures to pixels, then calls the Write functions in painting order:
 * axes, frame, staircase, markers, names, side panel. SVG paints later elements over earlier ones,
 * so that order decides what covers what. Text from the data passes through AppendXmlText, and the
 * classes and data- attributes are what the style sheet and a page hold on to.
 */
#include "plot/svg_plot.h"

#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "plot/label_layout.h"
#include "plot/pareto.h"
#include "plot/si_text.h"

namespace tessavar::plot {
namespace {

constexpr double kTickLength = 5;
constexpr double kMarkerRadius = 3;
constexpr size_t kListedEdgeLines = 25;  // the edge's lines that fit beside the plot

// Order matters among the class rules: .on-edge follows .candidate and so wins the fill on a
// marker that has both. The text rule may stand last, since a class outranks an element name.
constexpr std::string_view kStyle =
    "<style>"
    ".grid{stroke:#e4e4e4;stroke-width:1}"
    ".minor{stroke:#f2f2f2;stroke-width:1}"
    ".frame{fill:none;stroke:#444;stroke-width:1}"
    ".other{fill:none;stroke:#a8a8a8;stroke-width:1}"
    ".candidate{fill:#2a62b8;fill-opacity:0.8;stroke:#fff;stroke-width:0.5}"
    ".on-edge{fill:#c8102e;fill-opacity:1}"
    ".labelled{stroke:#111;stroke-width:1.5}"
    ".pareto-edge{fill:none;stroke:#c8102e;stroke-width:1.5;stroke-dasharray:5 3}"
    ".title{font-size:12px;fill:#222}"
    ".heading{font-size:14px;font-weight:bold;fill:#222}"
    ".note{fill:#7a4b00}"
    "text{fill:#333}"
    "</style>\n";

// to_chars ignores the locale, so the decimal sign is a point, as SVG needs. A value that does not
// fit the buffer gives an empty string.
std::string Written(double v, std::chars_format format, int precision) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

// A position, to a hundredth of a pixel.
std::string Number(double v) {
  return Written(v, std::chars_format::fixed, 2);
}

// A tick's value, as exactly as a reader needs it.
std::string Exact(double v) {
  // General form drops trailing zeros, so 1000 stays "1000" and 0.1 stays "0.1".
  return Written(v, std::chars_format::general, 12);
}

std::string_view AnchorName(Anchor a) {
  return a == Anchor::Start ? "start" : a == Anchor::End ? "end" : "middle";
}

std::string_view ScaleName(Scale s) {
  return s == Scale::Log ? "log" : "linear";
}

// Turns figures into pixels within the frame. It holds references, so the axes and the frame must
// outlive it.
struct Mapping {
  const Axis& x;
  const Axis& y;
  const PlotFrame& f;
  double X(double v) const { return f.left + x.Fraction(v) * (f.right - f.left); }
  // SVG counts y downwards, so the fraction is taken off the bottom: with top 50 and bottom 450, a
  // fraction of 0.25 lands at 350.
  double Y(double v) const { return f.bottom - y.Fraction(v) * (f.bottom - f.top); }
};

// Escapes text but pastes attributes as they are, so a caller must pass finished markup there and
// no names from the data.
void Text(std::string& out, double x, double y, std::string_view text,
          std::string_view attributes = {}) {
  out += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\"";
  if (!attributes.empty()) out += " " + std::string(attributes);
  out += ">";
  AppendXmlText(out, text);
  out += "</text>\n";
}

// Draws the grid lines, tick labels and title of one axis, in a group that also records the scale
// and the field's name.
void WriteAxis(std::string& out, const AxisField& field, const Axis& axis, bool horizontal,
               const Mapping& m) {
  const PlotFrame& f = m.f;
  out += "<g class=\"axis\" data-axis=\"" + std::string(horizontal ? "x" : "y") +
         "\" data-scale=\"" + std::string(ScaleName(axis.scale())) + "\" data-field=\"";
  AppendXmlText(out, field.name);
  out += "\">\n";
  for (const Tick& t : axis.Ticks()) {
    // A tick without a label is a minor one: a fainter line that ends at the frame, where a major
    // one reaches kTickLength beyond it.
    bool major = !t.label.empty();
    std::string cls = major ? "tick grid" : "tick minor";
    if (horizontal) {
      double x = m.X(t.value);
      out += "<line class=\"" + cls + "\" data-value=\"" + Exact(t.value) + "\" x1=\"" + Number(x) +
             "\" y1=\"" + Number(f.top) + "\" x2=\"" + Number(x) + "\" y2=\"" +
             Number(f.bottom + (major ? kTickLength : 0)) + "\"/>\n";
      if (major) Text(out, x, f.bottom + 18, t.label, "text-anchor=\"middle\"");
    } else {
      double y = m.Y(t.value);
      out += "<line class=\"" + cls + "\" data-value=\"" + Exact(t.value) + "\" x1=\"" +
             Number(f.left - (major ? kTickLength : 0)) + "\" y1=\"" + Number(y) + "\" x2=\"" +
             Number(f.right) + "\" y2=\"" + Number(y) + "\"/>\n";
      // y is the baseline of the text; 4 pixels lower brings the digits level with their line.
      if (major) Text(out, f.left - 8, y + 4, t.label, "text-anchor=\"end\"");
    }
  }
  if (horizontal) {
    Text(out, (f.left + f.right) / 2, f.bottom + 40, field.title,
         "class=\"title\" text-anchor=\"middle\"");
  } else {
    double x = 22, y = (f.top + f.bottom) / 2;
    // The rotation is about the text's own anchor, so the title turns upright without leaving its
    // place.
    Text(out, x, y, field.title,
         "class=\"title\" text-anchor=\"middle\" transform=\"rotate(-90 " + Number(x) + " " +
             Number(y) + ")\"");
  }
  out += "</g>\n";
}

// Draws one point as a circle whose classes add up: a candidate on the edge that was named carries
// three. The title element inside it is what a browser shows on hover.
void WriteMarker(std::string& out, const PlotData& data, const PlotPoint& p, bool onEdge,
                 const Mapping& m) {
  out += "<circle class=\"";
  out += p.candidate ? "candidate" : "other";
  if (onEdge) out += " on-edge";
  if (p.labelled) out += " labelled";
  out += "\" cx=\"" + Number(m.X(p.x)) + "\" cy=\"" + Number(m.Y(p.y)) + "\" r=\"" +
         Number(p.labelled ? kMarkerRadius + 1.5 : kMarkerRadius) + "\" data-device=\"";
  AppendXmlText(out, p.name);
  out += "\"><title>";
  AppendXmlText(out, PointDescription(data, p));
  out += "</title></circle>\n";
}

// Names as many points as find room. The points are put in order of claim, turned into wishes,
// placed by PlaceLabels and written where a place came back.
void WriteLabels(std::string& out, const PlotData& data, std::span<const size_t> edge,
                 const std::vector<bool>& onEdge, const Mapping& m) {
  // Who wins a place: the named devices, then the edge, then the other candidates.
  std::vector<size_t> order;
  for (size_t i = 0; i < data.points.size(); ++i)
    if (data.points[i].labelled) order.push_back(i);
  for (size_t i : edge)
    if (!data.points[i].labelled) order.push_back(i);
  // onEdge keeps out those already added from the edge, so no point is in order twice.
  for (size_t i = 0; i < data.points.size(); ++i)
    if (data.points[i].candidate && !data.points[i].labelled && !onEdge[i]) order.push_back(i);
  // One label a place: the variants of a device lie on one another.
  std::set<std::pair<double, double>> wished;
  std::vector<size_t> labelled;
  std::vector<LabelWish> wishes;
  for (size_t i : order) {
    const PlotPoint& p = data.points[i];
    // insert runs first for every point, so a named device also takes its place and a later
    // unnamed one there is skipped. Named devices pass even when the place is taken.
    if (!wished.insert({p.x, p.y}).second && !p.labelled) continue;
    // labelled and wishes grow together: entry k of one belongs to entry k of the other, and to
    // places[k] below.
    labelled.push_back(i);
    wishes.push_back({m.X(p.x), m.Y(p.y), LabelWidth(p.name), p.labelled});
  }
  // No name covers a marker.
  std::vector<Box> markers;
  markers.reserve(data.points.size());
  // The boxes cover all points, the ones that are no candidates too.
  for (const PlotPoint& p : data.points) {
    double cx = m.X(p.x), cy = m.Y(p.y);
    markers.push_back(
        {cx - kMarkerRadius, cy - kMarkerRadius, cx + kMarkerRadius, cy + kMarkerRadius});
  }
  std::vector<std::optional<LabelPlace>> places =
      PlaceLabels(wishes, {m.f.left, m.f.top, m.f.right, m.f.bottom}, markers);
  out += "<g class=\"labels\">\n";
  for (size_t k = 0; k < labelled.size(); ++k) {
    // No place was found for this name, so it is left out; its marker still tells it on hover.
    if (!places[k]) continue;
    const LabelPlace& p = *places[k];
    Text(out, p.x, p.y, data.points[labelled[k]].name,
         "text-anchor=\"" + std::string(AnchorName(p.anchor)) + "\"");
  }
  out += "</g>\n";
}

// Writes the column right of the frame from the top down: the legend, the devices of the edge, and
// the notes at the foot. y is the running baseline and moves on before each new line.
void WriteSidePanel(std::string& out, const PlotData& data, std::span<const size_t> edge,
                    const PlotFrame& f) {
  size_t candidates = CandidateCount(data);
  double x = f.right + 24, y = f.top + 4;
  out += "<g class=\"legend\">\n";
  out += "<circle class=\"candidate\" cx=\"" + Number(x + 4) + "\" cy=\"" + Number(y - 4) +
         "\" r=\"3\"/>\n";
  std::string passing = std::to_string(candidates) + (data.criteria.empty() ? " devices" : " pass");
  Text(out, x + 14, y, passing);
  // Without criteria there is no second group to count, so its line is left out and the edge moves
  // up.
  if (!data.criteria.empty()) {
    y += 16;
    out += "<circle class=\"other\" cx=\"" + Number(x + 4) + "\" cy=\"" + Number(y - 4) +
           "\" r=\"3\"/>\n";
    Text(out, x + 14, y, std::to_string(data.points.size() - candidates) + " do not");
  }
  y += 16;
  out += "<line class=\"pareto-edge\" x1=\"" + Number(x) + "\" y1=\"" + Number(y - 4) + "\" x2=\"" +
         Number(x + 10) + "\" y2=\"" + Number(y - 4) + "\"/>\n";
  // An edge needs a better way on both axes.
  const AxisField* neither = data.x.better == Direction::Neither   ? &data.x
                             : data.y.better == Direction::Neither ? &data.y
                                                                   : nullptr;
  Text(out, x + 14, y,
       neither ? "no Pareto edge: " + neither->name + " has no better way"
               : "Pareto edge: " + std::to_string(edge.size()));
  out += "</g>\n<g class=\"pareto-list\">\n";
  y += 10;
  std::vector<EdgeGroup> groups = CoincidentGroups(data.points, edge);
  for (size_t g = 0; g < groups.size(); ++g) {
    y += 14;
    // Reached only if there are more than kListedEdgeLines groups. The rest is counted in devices,
    // not lines: with 40 on the edge and this group starting at index 31, it says 9 more.
    if (g == kListedEdgeLines) {
      size_t rest = edge.size() - groups[g].first;
      Text(out, x, y, "\xE2\x80\xA6 and " + std::to_string(rest) + " more");
      break;
    }
    // Written without Text, because the device's name goes into an attribute and has to be escaped
    // there. A group carries the name of its first device.
    out += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" data-device=\"";
    AppendXmlText(out, data.points[edge[groups[g].first]].name);
    out += "\">";
    AppendXmlText(out, EdgeGroupLine(data, edge, groups[g]));
    out += "</text>\n";
  }
  out += "</g>\n<g class=\"notes\">\n";
  // At the foot of the panel, the last note on the plot's bottom line.
  std::vector<std::string> notes = NotDrawnNotes(data);
  // Starts one step above the first note: with two notes and the bottom at 500, y begins at 472
  // and the lines stand at 486 and 500.
  y = f.bottom - 14 * static_cast<double>(notes.size());
  for (const std::string& note : notes) Text(out, x, y += 14, note, "class=\"note\"");
  out += "</g>\n";
}

}  // namespace

// Fit for element text and for attributes in double quotes, since the double quote is escaped as
// well; a single quote is not, so attributes must not be delimited with it.
void AppendXmlText(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Compared as unsigned, since char may be signed and the bytes of a UTF-8 sequence would
      // then be negative and get dropped.
      default:
        // Control characters are not allowed in XML 1.0.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
}

std::string PointDescription(const PlotData& data, const PlotPoint& p) {
  return p.name + ": " + data.x.name + " " + SiQuantity(p.x, data.x.dimension) + ", " +
         data.y.name + " " + SiQuantity(p.y, data.y.dimension);
}

// One line for each reason devices were left out, then one for each named device among them; empty
// when all were drawn. The side panel shows these lines and the command writes them to err.
std::vector<std::string> NotDrawnNotes(const PlotData& data) {
  std::vector<std::string> notes;
  auto devices = [](int n) { return std::to_string(n) + (n == 1 ? " device" : " devices"); };
  if (data.withoutFigure > 0)
    notes.push_back(devices(data.withoutFigure) + " without " + data.x.name + " or " + data.y.name +
                    ": not drawn");
  if (data.offLogAxis > 0)
    notes.push_back(devices(data.offLogAxis) + " at zero or below on a log axis: not drawn");
  for (const std::string& name : data.labelsNotDrawn) notes.push_back(name + ": named, not drawn");
  return notes;
}

// The entries of edge must be indexes into data.points, as ParetoEdge gives them.
std::string RenderSvg(const PlotData& data, std::span<const size_t> edge, const PlotFrame& f) {
  Axis x = AxisOf(data, true), y = AxisOf(data, false);
  Mapping m{x, y, f};
  // A flag for each point, so that markers and names need not search the edge.
  std::vector<bool> onEdge(data.points.size(), false);
  for (size_t i : edge) onEdge[i] = true;

  std::string out;
  out.reserve(4096 + data.points.size() * 200);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  std::string width = std::to_string(static_cast<int>(f.width));
  std::string height = std::to_string(static_cast<int>(f.height));
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height +
         "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n";
  out += kStyle;
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  std::string heading = data.y.name + " against " + data.x.name;
  if (!data.criteria.empty()) heading += ", " + data.criteria;
  Text(out, f.left, 28, heading, "class=\"heading\"");
  WriteAxis(out, data.x, x, true, m);
  WriteAxis(out, data.y, y, false, m);
  out += "<rect class=\"frame\" x=\"" + Number(f.left) + "\" y=\"" + Number(f.top) + "\" width=\"" +
         Number(f.right - f.left) + "\" height=\"" + Number(f.bottom - f.top) + "\"/>\n";
  std::vector<EdgePoint> stairs = EdgeStaircase(data.points, edge, data.x.better, data.y.better);
  // A single point has no line to draw; its marker alone shows it.
  if (stairs.size() > 1) {
    out += "<polyline class=\"pareto-edge\" points=\"";
    for (const EdgePoint& p : stairs) out += Number(m.X(p.x)) + "," + Number(m.Y(p.y)) + " ";
    // Each point leaves a blank behind it; the last blank becomes the quote that closes the
    // attribute.
    out.back() = '"';
    out += "/>\n";
  }
  // The rest of the catalogue underneath, the candidates over it.
  out += "<g class=\"markers\">\n";
  for (bool candidates : {false, true})
    for (size_t i = 0; i < data.points.size(); ++i)
      if (data.points[i].candidate == candidates)
        WriteMarker(out, data, data.points[i], onEdge[i], m);
  out += "</g>\n";
  // After the markers, so that names lie on top.
  WriteLabels(out, data, edge, onEdge, m);
  WriteSidePanel(out, data, edge, f);
  out += "</svg>\n";
  return out;
}

}  // namespace tessavar::plot
