// Fuzzes the command line as typed: the input is the program's arguments,
// separated by NUL bytes. They go through the choice between the full screen
// and the finder, then the options of the command and every criterion, as
// the finder reads them before it opens a database. Any crash or sanitizer
// report is a finding, and so is a reading that is neither a query nor a
// usage error: a criterion and an error at once, nothing and no error
// (except a choice "ANY"), an error that does not name what was typed, or
// bounds that cannot hold (below 0, low above high, not a number).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finder/criterion_text.h"
#include "finder/finder.h"
#include "finder/options.h"
#include "shell/command_line.h"

namespace {

using namespace tessavar;

void Fail(const char* what, std::string_view typed) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(typed.size()), typed.data());
  std::abort();
}

void Check(const finder::CriterionReading& r, std::string_view typed, bool anyAllowed) {
  if (r.criterion && !r.error.empty()) Fail("a criterion and an error", typed);
  if (!r.criterion && r.error.empty() && !anyAllowed)
    Fail("neither a criterion nor an error", typed);
  if (!r.error.empty() && r.error.find(std::string(typed)) == std::string::npos)
    Fail("an error that does not name the criterion", typed);
  if (!r.criterion || !r.criterion->field) return;
  if (!r.criterion->field->numeric) return;
  double low = r.criterion->choice.low, high = r.criterion->choice.high;
  if (std::isnan(low) || std::isnan(high) || low < 0 || low > high)
    Fail("bounds that cannot hold", typed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= input.size() && args.size() < 64;) {
    size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::optional<std::vector<std::string>> finderArgs = finder::FinderArguments(args);
  if (!finderArgs) {
    std::vector<std::string_view> words(args.begin(), args.end());
    shell::CommandLine line = shell::ParseCommandLine(words);
    if ((line.action == shell::CommandAction::UsageError) == line.error.empty())
      Fail("a usage error without a message, or a message without one", input);
    return 0;
  }
  std::optional<finder::Command> command = finder::CommandOf(finderArgs->front());
  if (!command) Fail("the finder's arguments without a command word", input);
  std::span<const std::string> rest(finderArgs->begin() + 1, finderArgs->end());
  finder::OptionsReading options = finder::ReadOptions(*command, rest);
  if (!options.error.empty() || *command != finder::Command::Find) return 0;
  for (const std::string& word : options.options.words)
    Check(finder::ReadCriterion(word), word, false);
  for (const std::string& choice : options.options.choices)
    Check(finder::ReadChoice(choice), choice, true);
  if (options.options.selection) {
    finder::SelectionReading s = finder::ReadSelection(*options.options.selection);
    if (!s.error.empty() && !s.criteria.empty()) Fail("a selection and an error", input);
  }
  return 0;
}
