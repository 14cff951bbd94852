/*
 * Reads the words after the command into AnswerOptions. ReadAnswerOptions splits each argument
 * into a name and a value, asks Lookup whether the question takes that name and whether it needs a
 * value, and has Set store the result. Reading stops at the first error, which is returned as text
 * beside the options read so far. Inputs of design are kept as plain text in the order given, and
 * their values are not judged here.
 */
#include "answers/answer_options.h"

#include <algorithm>
#include <charconv>

namespace tessavar::answers {
namespace {

// These names have to match the ones ReadSetting tests for. A name added here alone would be
// accepted on the command line and pass through ReadSetting without an error or an effect.
constexpr std::string_view kDesignInputs[] = {
    "noise-gain",   "gain",        "config", "bandwidth",   "swing",    "supply", "source",
    "accuracy-out", "accuracy-in", "noise",  "temperature", "channels", "margin", "headroom"};

std::optional<size_t> Count(std::string_view text) {
  size_t n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text has to be digits: "12x", "-1", an empty text and a number too large for size_t
  // are all refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

bool IsDesignInput(std::string_view name) {
  return std::find(std::begin(kDesignInputs), std::end(kDesignInputs), name) !=
         std::end(kDesignInputs);
}

// Whether the question takes the option, and whether it takes a value.
struct Known {
  bool takes = false;
  bool takesValue = true;
};

Known Lookup(Question q, std::string_view name) {
  // The full screen's --mono and --color are taken and ignored.
  if (name == "help" || name == "mono" || name == "color") return {true, false};
  if (name == "db" || name == "format" || name == "columns" || name == "limit" || name == "near")
    return {true, true};
  if (q == Question::Alternatives && name == "any-package") return {true, false};
  // For any other name takes is false, and the caller reports it before looking at takesValue.
  if (q == Question::Alternatives) return {name == "only", true};
  return {name == "explain" || IsDesignInput(name), true};
}

// Returns an error text, or an empty one when the value was stored. An option with a field of its
// own may be repeated and the last value holds; an input of design may not.
std::string Set(AnswerOptions& o, std::string_view name, std::string_view value) {
  if (name == "help") {
    o.help = true;
  } else if (name == "db") {
    if (value.empty()) return "--db needs a folder";
    o.db = value;
  } else if (name == "format") {
    if (value == "table")
      o.format = finder::Format::Table;
    else if (value == "csv")
      o.format = finder::Format::Csv;
    else if (value == "json")
      o.format = finder::Format::Json;
    else
      return "--format takes table, csv or json, not '" + std::string(value) + "'";
  } else if (name == "columns") {
    o.columns = value;
  } else if (name == "limit") {
    std::optional<size_t> n = Count(value);
    if (!n) return "--limit takes a number of devices, not '" + std::string(value) + "'";
    o.limit = *n;
  } else if (name == "near") {
    std::optional<size_t> n = Count(value);
    // The range is checked before the cast, so the value fits an int.
    if (!n || *n > 16)
      return "--near takes a number from 0 to 16, not '" + std::string(value) + "'";
    o.near = static_cast<int>(*n);
  } else if (name == "mono" || name == "color") {
    // nothing to set: the full screen's options
  } else if (name == "only") {
    o.only = value;
  } else if (name == "any-package") {
    o.anyPackage = true;
  } else if (name == "explain") {
    o.explain = value;
  } else {
    // Lookup has already turned away unknown names, so what arrives here is an input of design.
    for (const Setting& s : o.inputs)
      if (s.name == name) return "--" + std::string(name) + " is given twice";
    o.inputs.push_back({std::string(name), std::string(value)});
  }
  return {};
}

}  // namespace

std::optional<Question> QuestionOf(std::string_view word) {
  if (word == "design") return Question::Design;
  if (word == "alternatives") return Question::Alternatives;
  return std::nullopt;
}

std::string_view QuestionName(Question question) {
  return question == Question::Design ? "design" : "alternatives";
}

std::span<const std::string_view> DesignInputNames() {
  return kDesignInputs;
}

AnswerOptionsReading ReadAnswerOptions(Question question, std::span<const std::string> args) {
  AnswerOptionsReading r;
  r.options.question = question;
  std::string command(QuestionName(question));
  bool ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (ended || !arg.starts_with("--")) {
      // After "--" even "-h" is a plain word. Before it, an argument with a single dash other than
      // "-h" is a word too.
      if (!ended && arg == "-h") {
        r.options.help = true;
        continue;
      }
      r.options.words.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      ended = true;
      continue;
    }
    std::string_view name = arg.substr(2);
    std::optional<std::string_view> value;
    // Splits at the first "=", so a value may contain further ones. "--db=" gives an empty value,
    // which is not the same as none: the next argument is then left alone.
    if (size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    Known known = Lookup(question, name);
    if (!known.takes) {
      r.error = "unknown option '" + std::string(arg) + "' for " + command + "; see tessavar " +
                command + " --help";
      return r;
    }
    if (known.takesValue && !value) {
      if (i + 1 == args.size()) {
        r.error = "--" + std::string(name) + " needs a value";
        return r;
      }
      // The next argument is taken as it stands, even with a leading dash, which is what lets
      // "--gain -10" work.
      value = args[++i];
    } else if (!known.takesValue && value) {
      r.error = "--" + std::string(name) + " takes no value";
      return r;
    }
    r.error = Set(r.options, name, value.value_or(""));
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace tessavar::answers
