/*
 * Flattens command words into one list of criteria, with the lines of "@FILE" and "-" put in where
 * the word stood. The first source that cannot be read ends the work with error set and the words
 * gathered so far still in the result, so error has to be checked before words is used.
 */
#include "finder/criteria_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace tessavar::finder {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\v\f";
  size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

bool ReadAll(std::istream& in, std::string& text) {
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::vector<std::string> CriteriaOfText(std::string_view text) {
  std::vector<std::string> criteria;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The first '#' cuts the line wherever it stands, so a criterion cannot hold one; with none,
    // find gives npos and substr keeps the whole line.
    line = Trimmed(line.substr(0, line.find('#')));
    if (!line.empty()) criteria.emplace_back(line);
  }
  return criteria;
}

CriteriaWords ExpandCriteriaFiles(const std::vector<std::string>& words, std::istream* in) {
  CriteriaWords r;
  bool inputRead = false;
  for (const std::string& word : words) {
    if (word != "-" && !word.starts_with("@")) {
      r.words.push_back(word);
      continue;
    }
    std::string text;
    if (word == "-") {
      if (inputRead || in == nullptr) {
        r.error = "'-': standard input is read once only";
        if (in == nullptr) r.error = "'-': no standard input to read criteria from";
        return r;
      }
      inputRead = true;
      if (!ReadAll(*in, text)) {
        r.error = "'-': could not read the criteria from standard input";
        return r;
      }
    } else {
      std::string path = word.substr(1);
      std::ifstream file(path, std::ios::binary);
      if (path.empty() || !file || !ReadAll(file, text)) {
        r.error = "'" + word + "': cannot read the criteria file '" + path + "'";
        return r;
      }
    }
    // These lines are not expanded again: an "@OTHER" line inside a file is passed on as a plain
    // word.
    for (std::string& criterion : CriteriaOfText(text)) r.words.push_back(std::move(criterion));
  }
  return r;
}

}  // namespace tessavar::finder
