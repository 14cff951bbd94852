#include "plot/plot_options.h"

#include <string_view>

namespace tessavar::plot {
namespace {

std::optional<Scale> ScaleOf(std::string_view text) {
  if (text == "log") return Scale::Log;
  if (text == "linear") return Scale::Linear;
  return std::nullopt;
}

// Sets an option with a value; the message of what is wrong, or empty.
std::string Set(PlotOptions& o, std::string_view name, std::string_view value) {
  if (name == "o" || name == "output") {
    if (value.empty()) return "-o needs a file name";
    o.output = value;
  } else if (name == "format") {
    if (value == "svg")
      o.format = ImageFormat::Svg;
    else if (value == "png")
      o.format = ImageFormat::Png;
    else
      return "--format takes svg or png, not '" + std::string(value) + "'";
  } else if (name == "xscale" || name == "yscale") {
    std::optional<Scale> s = ScaleOf(value);
    if (!s)
      return "--" + std::string(name) + " takes log or linear, not '" + std::string(value) + "'";
    (name == "xscale" ? o.xScale : o.yScale) = s;
  } else if (name == "db") {
    if (value.empty()) return "--db needs a folder";
    o.db = value;
  } else {
    return "unknown option '--" + std::string(name) + "'; see tessavar plot --help";
  }
  return {};
}

bool TakesValue(std::string_view name) {
  return name == "o" || name == "output" || name == "format" || name == "xscale" ||
         name == "yscale" || name == "db";
}

}  // namespace

PlotOptionsReading ReadPlotOptions(std::span<const std::string> args) {
  PlotOptionsReading r;
  PlotOptions& o = r.options;
  bool labels = false;  // the words after --label are names
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--") {
      for (++i; i < args.size(); ++i) o.words.push_back(args[i]);
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      (labels ? o.labels : o.words).emplace_back(arg);
      continue;
    }
    labels = false;
    std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
    std::optional<std::string_view> value;
    if (size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // "-o" is the one short option.
    if (!arg.starts_with("--") && name != "o") {
      r.error = "unknown option '" + std::string(arg) + "'; see tessavar plot --help";
      return r;
    }
    if (name == "help" || name == "terminal" || name == "label") {
      if (value) {
        r.error = "--" + std::string(name) + " takes no value";
        return r;
      }
      if (name == "help") o.help = true;
      if (name == "terminal") o.terminal = true;
      labels = name == "label";
      continue;
    }
    if (!TakesValue(name)) {
      r.error = "unknown option '" + std::string(arg) + "'; see tessavar plot --help";
      return r;
    }
    if (!value) {
      if (i + 1 == args.size()) {
        r.error = std::string(arg) + " needs a value";
        return r;
      }
      value = args[++i];
    }
    r.error = Set(o, name, *value);
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace tessavar::plot
