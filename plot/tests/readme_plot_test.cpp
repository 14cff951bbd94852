// The README's plot commands run on the demo database: the SVG example gives
// the golden picture under docs/ byte for byte, which the README shows, and
// the terminal example gives the text the README shows. With
// TESSAVAR_UPDATE_GOLDEN set the golden picture is written anew instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "finder/tests/finder_run.h"
#include "plot/tests/plot_run.h"
#include "plot/tests/svg_reading.h"

namespace tessavar::plot::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TESSAVAR_SOURCE_DIR;
constexpr std::string_view kGolden = "docs/plot-icc-gbw.svg";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A command line as a shell splits it: blanks apart, double quotes kept
// together.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

struct Example {
  std::vector<std::string> args;  // after "tessavar plot"
  std::string shown;              // the lines after the command in its block
};

std::vector<Example> PlotExamples() {
  std::istringstream readme(ReadFile(kSource / "README.md"));
  std::vector<Example> examples;
  Example* open = nullptr;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("```")) {
      open = nullptr;
    } else if (line.starts_with("$ tessavar plot ")) {
      std::vector<std::string> words = Words(line.substr(2));
      examples.push_back({{words.begin() + 2, words.end()}, {}});
      open = &examples.back();
    } else if (open) {
      open->shown += line + "\n";
    }
  }
  return examples;
}

TEST(Readme, ThePlotExamplesGiveTheGoldenPictureAndTheTextShown) {
  std::vector<Example> examples = PlotExamples();
  ASSERT_EQ(examples.size(), 2u);
  std::string readme = ReadFile(kSource / "README.md");
  EXPECT_NE(readme.find("](" + std::string(kGolden) + ")"), std::string::npos);
  bool update = std::getenv("TESSAVAR_UPDATE_GOLDEN") != nullptr;
  for (Example e : examples) {
    auto o = std::find(e.args.begin(), e.args.end(), "-o");
    if (o == e.args.end()) {
      PlotRun r = RunPlotOn(finder::testing::DemoFolder(), e.args, 80);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, e.shown);
      continue;
    }
    ASSERT_NE(o + 1, e.args.end());
    fs::path written =
        fs::temp_directory_path() / ("tessavar-readme-" + std::to_string(::getpid()) + ".svg");
    *(o + 1) = written.string();
    PlotRun r = RunPlotOn(finder::testing::DemoFolder(), e.args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string svg = ReadFile(written);
    fs::remove(written);
    EXPECT_EQ(ReadSvg(svg).error, "");
    if (update) {
      std::ofstream(kSource / kGolden, std::ios::binary) << svg;
      continue;
    }
    EXPECT_TRUE(svg == ReadFile(kSource / kGolden))
        << kGolden
        << " differs from the plot drawn now; after a deliberate change, run the "
           "test with TESSAVAR_UPDATE_GOLDEN=1 and review the picture";
  }
}

}  // namespace
}  // namespace tessavar::plot::testing
