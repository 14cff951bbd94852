#pragma once
// The command line of tessavar design and tessavar alternatives: the command
// word, its words and options, read as the finder reads its own.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finder/listing.h"

namespace tessavar::answers {

enum class Question : uint8_t { Design, Alternatives };

// The options that take a value, by name, in the order given.
struct Setting {
  std::string name;  // without the "--"
  std::string value;
};

struct AnswerOptions {
  Question question = Question::Design;
  bool help = false;
  std::vector<std::string> words;  // the device name of alternatives
  std::optional<int> near;
  std::optional<finder::Format> format;
  std::optional<std::string> columns;
  std::optional<size_t> limit;
  std::optional<std::string> db;
  std::optional<std::string> only;     // alternatives: the parameters compared
  bool anyPackage = false;             // alternatives: any package, not NAME's alone
  std::optional<std::string> explain;  // design: the device to explain
  std::vector<Setting> inputs;         // design: the application's inputs
};

std::optional<Question> QuestionOf(std::string_view word);
std::string_view QuestionName(Question question);

// The application inputs design takes (--gain, --bandwidth, ...).
std::span<const std::string_view> DesignInputNames();

struct AnswerOptionsReading {
  AnswerOptions options;
  std::string error;
};

// "--name value" or "--name=value"; "--" ends the options. An option the
// question does not take is an error.
AnswerOptionsReading ReadAnswerOptions(Question question, std::span<const std::string> args);

}  // namespace tessavar::answers
