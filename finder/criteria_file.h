#pragma once
// Criteria kept in a file, so that a team keeps its requirement sheet in
// version control: "@FILE" (or "-", standard input) among the criteria stands
// for the file's criteria, one a line; "#" starts a comment, blank lines are
// skipped, blanks around a criterion and a CR before the line end are not
// part of it.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::finder {

struct CriteriaWords {
  std::vector<std::string> words;
  std::string error;  // names the file that could not be read
};

// The criteria of a file's text.
std::vector<std::string> CriteriaOfText(std::string_view text);

// The words with each "@FILE" and "-" replaced by the criteria it holds; in
// is standard input (nullptr: none to read).
CriteriaWords ExpandCriteriaFiles(const std::vector<std::string>& words, std::istream* in);

}  // namespace tessavar::finder
