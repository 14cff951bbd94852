// The README's examples of design and alternatives, run on the demo
// database: each prints what the README shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "answers/tests/answer_run.h"

namespace tessavar::answers {
namespace {

struct Example {
  std::vector<std::string> args;  // after "tessavar"
  std::string output;
};

// Words as a shell splits them, with '...' and "..." quoting.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// The fenced blocks that start with "$ tessavar design" or "$ tessavar
// alternatives".
std::vector<Example> Examples() {
  std::ifstream in(std::string(TESSAVAR_SOURCE_DIR) + "/README.md");
  std::vector<Example> examples;
  std::string line;
  bool inBlock = false;
  Example* current = nullptr;
  while (std::getline(in, line)) {
    if (line.starts_with("```")) {
      inBlock = !inBlock;
      current = nullptr;
      continue;
    }
    if (!inBlock) continue;
    if (line.starts_with("$ tessavar design ") || line.starts_with("$ tessavar alternatives ")) {
      std::vector<std::string> words = Words(line.substr(2));
      examples.push_back({{words.begin() + 1, words.end()}, {}});
      current = &examples.back();
    } else if (current) {
      current->output += line + '\n';
    }
  }
  return examples;
}

TEST(ReadmeExamples, PrintWhatTheReadmeShows) {
  std::vector<Example> examples = Examples();
  bool design = false, alternatives = false;
  for (const Example& e : examples) {
    design = design || e.args.front() == "design";
    alternatives = alternatives || e.args.front() == "alternatives";
    auto r = testing::RunAnswerOn(finder::testing::DemoFolder(), e.args);
    EXPECT_EQ(r.status, 0) << e.args.front() << ": " << r.err;
    // Standard output, then the count on standard error, as a terminal shows them.
    EXPECT_EQ(r.out + r.err, e.output) << e.args.front();
  }
  EXPECT_TRUE(design) << "the README shows no example of tessavar design";
  EXPECT_TRUE(alternatives) << "the README shows no example of tessavar alternatives";
}

}  // namespace
}  // namespace tessavar::answers
