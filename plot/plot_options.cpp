/*
 * Reads the command line of a plot into PlotOptions in one pass from left to right.
 * ReadPlotOptions sorts plain words into figures and criteria or labels, looks options up in
 * kOptions and hands those with a value to Set. The first error ends the reading, and what was
 * read before it stays in the options.
 */
#include "plot/plot_options.h"

#include <string_view>

namespace tessavar::plot {
namespace {

// Screen: the full screen's --mono and --color, which a plot takes and ignores.
enum class Option : uint8_t { Help, Terminal, Label, Output, Format, XScale, YScale, Db, Screen };

struct OptionName {
  std::string_view name;
  Option option;
  bool takesValue;
};

// Two names may share an Option, as "o" and "output" do. takesValue decides whether the reader
// fetches a value and calls Set or handles the option itself.
constexpr OptionName kOptions[] = {
    {"help", Option::Help, false},    {"terminal", Option::Terminal, false},
    {"label", Option::Label, false},  {"o", Option::Output, true},
    {"output", Option::Output, true}, {"format", Option::Format, true},
    {"xscale", Option::XScale, true}, {"yscale", Option::YScale, true},
    {"db", Option::Db, true},         {"mono", Option::Screen, false},
    {"color", Option::Screen, false},
};

const OptionName* FindOption(std::string_view name) {
  for (const OptionName& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

std::optional<Scale> ScaleOf(std::string_view text) {
  if (text == "log") return Scale::Log;
  if (text == "linear") return Scale::Linear;
  return std::nullopt;
}

// Sets an option with a value; the message of what is wrong, or empty.
std::string Set(PlotOptions& o, const OptionName& option, std::string_view value) {
  std::string name(option.name);
  switch (option.option) {
    case Option::Output:
      if (value.empty()) return "-o needs a file name";
      o.output = value;
      return {};
    case Option::Format:
      if (value == "svg")
        o.format = ImageFormat::Svg;
      else if (value == "png")
        o.format = ImageFormat::Png;
      else
        return "--format takes svg or png, not '" + std::string(value) + "'";
      return {};
    case Option::XScale:
    // Both scales share one check; the option then picks the member to set.
    case Option::YScale: {
      std::optional<Scale> s = ScaleOf(value);
      if (!s) return "--" + name + " takes log or linear, not '" + std::string(value) + "'";
      (option.option == Option::XScale ? o.xScale : o.yScale) = s;
      return {};
    }
    case Option::Db:
      if (value.empty()) return "--db needs a folder";
      o.db = value;
      return {};
    // These take no value and are handled in ReadPlotOptions before Set is called; they are listed
    // so that the switch names all options.
    case Option::Help:
    case Option::Terminal:
    case Option::Label:
    case Option::Screen:
      break;
  }
  return {};
}

}  // namespace

PlotOptionsReading ReadPlotOptions(std::span<const std::string> args) {
  PlotOptionsReading r;
  PlotOptions& o = r.options;
  bool labels = false;  // the words after --label are names
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // What follows "--" goes to words even after --label, and even if it starts with a dash.
    if (arg == "--") {
      for (++i; i < args.size(); ++i) o.words.push_back(args[i]);
      break;
    }
    // A lone "-" counts as a word here. After -o it never gets this far, because the option has
    // already taken it as its value.
    if (arg.size() < 2 || arg[0] != '-') {
      (labels ? o.labels : o.words).emplace_back(arg);
      continue;
    }
    // Any option ends the list of names; --label itself turns it on again below.
    labels = false;
    bool longForm = arg.starts_with("--");
    std::string_view name = arg.substr(longForm ? 2 : 1);
    std::optional<std::string_view> value;
    // Split at the first "=", so a value may hold more of them: "--db=a=b" gives the name "db" and
    // the value "a=b".
    if (size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // "-o" is the one short option.
    const OptionName* option = longForm || name == "o" ? FindOption(name) : nullptr;
    if (!option) {
      r.error = "unknown option '" + std::string(arg) + "'; see tessavar plot --help";
      return r;
    }
    if (!option->takesValue) {
      if (value) {
        r.error = "--" + std::string(name) + " takes no value";
        return r;
      }
      if (option->option == Option::Help) o.help = true;
      if (option->option == Option::Terminal) o.terminal = true;
      labels = option->option == Option::Label;
      continue;
    }
    // Without "=" the next argument is the value, whatever it looks like, so "-o -" works.
    // Stepping i keeps it from being read again as a word.
    if (!value) {
      if (i + 1 == args.size()) {
        r.error = std::string(arg) + " needs a value";
        return r;
      }
      value = args[++i];
    }
    r.error = Set(o, *option, *value);
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace tessavar::plot
