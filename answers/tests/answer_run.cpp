/*
 * Runs an answer command inside the test process on a given database folder, catching its output
 * and errors as strings, and picks the device names out of a CSV listing.
 */
#include "answers/tests/answer_run.h"

#include <sstream>

#include "answers/answers.h"

namespace tessavar::answers::testing {

FinderResult RunAnswerOn(const std::filesystem::path& folder, std::vector<std::string> args) {
  // The command word must stay first, so the option goes in after it, or at the start of an empty
  // list.
  args.insert(args.begin() + (args.empty() ? 0 : 1), {"--db", folder.string()});
  std::ostringstream out, err;
  FinderResult r;
  r.status = platform::ExitCode(RunAnswer(args, finder::FinderStreams{out, err, false}));
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::vector<std::string> NamesOfCsv(const std::string& csv) {
  std::vector<std::string> names;
  std::istringstream lines(csv);
  std::string line;
  bool header = true;
  while (std::getline(lines, line)) {
    if (header) {
      header = false;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    names.push_back(line.substr(0, line.find(',')));
  }
  return names;
}

}  // namespace tessavar::answers::testing
