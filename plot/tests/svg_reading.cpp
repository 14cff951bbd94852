/*
 * Parses an SVG text with libxml2 and gathers what the plot tests check into one SvgPicture.
 * ReadSvg checks the root element, then Walk goes down the tree, handing on the class of the
 * enclosing group and the axis it belongs to, since these decide what a circle, line or text
 * counts as. PositionOf later turns a value into a coordinate from the ticks so gathered.
 */
#include "plot/tests/svg_reading.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tessavar::plot::testing {
namespace {

// An absent attribute and an empty one both give an empty string. xmlGetProp hands over a copy, so
// it is freed here.
std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// Throws on an absent or empty attribute, so that it cannot pass for a coordinate of 0.
double Number(xmlNode* node, const char* name) {
  std::string text = Attribute(node, name);
  if (text.empty()) throw std::runtime_error(std::string("no attribute ") + name);
  return std::stod(text);
}

std::string Content(xmlNode* node) {
  xmlChar* value = xmlNodeGetContent(node);
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

bool Named(xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

void Walk(xmlNode* node, SvgPicture& picture, const std::string& group, SvgAxis* axis) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (Named(n, "g")) {
      std::string cls = Attribute(n, "class");
      SvgAxis* inner = axis;
      if (cls == "axis") {
        // A map's elements stay where they are when others are inserted, so this pointer holds
        // through the walk below. Groups with the same data-axis add their ticks to one axis.
        inner = &picture.axes[Attribute(n, "data-axis")];
        inner->scale = Attribute(n, "data-scale");
        inner->field = Attribute(n, "data-field");
      }
      Walk(n->children, picture, cls, inner);
      continue;
    }
    if (Named(n, "circle") && group == "markers") {
      SvgMarker m{
          Attribute(n, "data-device"), Attribute(n, "class"), Number(n, "cx"), Number(n, "cy"), {}};
      for (xmlNode* c = n->children; c; c = c->next)
        if (Named(c, "title")) m.title = Content(c);
      picture.markers.push_back(m);
    } else if (Named(n, "line") && axis && Attribute(n, "class").starts_with("tick")) {
      // Equal x ends mean an upright line, placed by its x; other ticks are placed by y1. The ends
      // are compared as text.
      bool vertical = Attribute(n, "x1") == Attribute(n, "x2");
      axis->ticks.push_back({Number(n, "data-value"), Number(n, vertical ? "x1" : "y1"),
                             Attribute(n, "class").find("grid") != std::string::npos});
    } else if (Named(n, "text")) {
      picture.groupTexts[group].push_back(Content(n));
    } else if (Named(n, "polyline") && Attribute(n, "class") == "pareto-edge") {
      picture.hasEdgePath = true;
      std::istringstream points(Attribute(n, "points"));
      for (std::string p; points >> p;) picture.edgePath.push_back(p);
    }
    Walk(n->children, picture, group, axis);
  }
}

}  // namespace

// Compares whole words: "on-edge" does not answer to "edge".
bool SvgMarker::Has(std::string_view cls) const {
  std::istringstream words(classes);
  for (std::string w; words >> w;)
    if (w == cls) return true;
  return false;
}

// Takes the first and last major ticks in document order.
double SvgAxis::PositionOf(double value) const {
  const SvgTick* first = nullptr;
  const SvgTick* last = nullptr;
  for (const SvgTick& t : ticks) {
    if (!t.major) continue;
    if (!first) first = &t;
    last = &t;
  }
  if (!first || first == last) throw std::runtime_error("an axis needs two major ticks");
  auto f = [&](double v) { return scale == "log" ? std::log10(v) : v; };
  // On a log axis with 1e-6 at 100 and 1e-3 at 400, 1e-5 gives t = 1/3 and so 200. Values beyond
  // the ticks are extrapolated.
  double t = (f(value) - f(first->value)) / (f(last->value) - f(first->value));
  return first->position + t * (last->position - first->position);
}

SvgPicture ReadSvg(const std::string& svg) {
  SvgPicture picture;
  xmlDoc* doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "plot.svg", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    picture.error = e && e->message ? e->message : "not well formed";
    return picture;
  }
  xmlNode* root = xmlDocGetRootElement(doc);
  if (!root || !Named(root, "svg")) {
    picture.error = "the root element is no svg";
  } else {
    picture.width = Number(root, "width");
    picture.height = Number(root, "height");
    Walk(root->children, picture, "", nullptr);
  }
  xmlFreeDoc(doc);
  return picture;
}

}  // namespace tessavar::plot::testing
