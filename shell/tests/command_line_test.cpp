/*
 * Checks how a list of command words becomes a CommandLine, and what the program prints about its
 * options. Tables of word lists go through one small helper into ParseCommandLine, and the action,
 * database, colour and error that come back are compared field by field. Accepted and refused
 * input have separate tables, because a refusal is judged by its exact message. The choice of
 * monochrome is tested apart from parsing, as it joins the parsed request with the value of
 * NO_COLOR.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessavar::shell {
namespace {

// Taking the vector by value lets a test write a braced list at the call. The words view string
// literals, so their characters outlive the vector, which is gone once this returns.
CommandLine Parse(std::vector<std::string_view> words) {
  return ParseCommandLine(words);
}

TEST(CommandLine, OptionsAreRead) {
  struct Case {
    std::vector<std::string_view> words;
    CommandAction action;
    std::optional<std::filesystem::path> database;
    ColourRequest colour;
  };
  // A later option overrides an earlier one: "--db a --db b" gives b, and "--mono --color" gives
  // Colour. "--db" takes the next word whatever it looks like, so in "--db --mono" the folder is
  // "--mono" and the colour stays Automatic. Help wins over a bad word that comes after it.
  const Case cases[] = {
      {{}, CommandAction::Run, std::nullopt, ColourRequest::Automatic},
      {{"--db", "some dir"}, CommandAction::Run, "some dir", ColourRequest::Automatic},
      {{"--db=/x/y"}, CommandAction::Run, "/x/y", ColourRequest::Automatic},
      {{"--db", "a", "--db", "b"}, CommandAction::Run, "b", ColourRequest::Automatic},
      {{"--db", "--mono"}, CommandAction::Run, "--mono", ColourRequest::Automatic},
      {{"--mono"}, CommandAction::Run, std::nullopt, ColourRequest::Monochrome},
      {{"--color"}, CommandAction::Run, std::nullopt, ColourRequest::Colour},
      {{"--mono", "--color"}, CommandAction::Run, std::nullopt, ColourRequest::Colour},
      {{"--color", "--mono"}, CommandAction::Run, std::nullopt, ColourRequest::Monochrome},
      {{"--help"}, CommandAction::Help, std::nullopt, ColourRequest::Automatic},
      {{"-h", "--bogus"}, CommandAction::Help, std::nullopt, ColourRequest::Automatic},
      {{"--version"}, CommandAction::Version, std::nullopt, ColourRequest::Automatic},
  };
  for (const Case& c : cases) {
    CommandLine line = Parse(c.words);
    // The rows have no names, so the printed word list tells which one failed.
    std::string shown = ::testing::PrintToString(c.words);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.database, c.database) << shown;
    EXPECT_EQ(line.colour, c.colour) << shown;
    EXPECT_TRUE(line.error.empty()) << shown;
  }
}

TEST(CommandLine, WrongUsageSaysWhatWasWrong) {
  struct Case {
    std::vector<std::string_view> words;
    const char* error;
  };
  // The first word that decides the outcome ends the matter: "--bogus --help" is an error, while
  // "-h --bogus" in the table above is a request for help. A missing folder, "--db=" and an empty
  // word all give the same message.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--mono", "--colour"}, "unknown option '--colour'"},
      {{"--db"}, "option '--db' needs a folder"},
      {{"--db="}, "option '--db' needs a folder"},
      {{"--db", ""}, "option '--db' needs a folder"},
      {{"database"}, "unexpected argument 'database'"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    CommandLine line = Parse(c.words);
    EXPECT_EQ(line.action, CommandAction::UsageError) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
}

TEST(CommandLine, MonochromeFromTheOptionsAndNoColor) {
  struct Case {
    ColourRequest request;
    // The optional keeps an unset variable apart from one set to empty text.
    std::optional<std::string_view> noColor;
    bool monochrome;
  };
  // An explicit request beats the variable: Colour with "1" still gives false. The variable
  // decides only when the request is Automatic.
  const Case cases[] = {
      {ColourRequest::Automatic, std::nullopt, false}, {ColourRequest::Automatic, "1", true},
      {ColourRequest::Automatic, "0", true},  // any text counts
      {ColourRequest::Automatic, "", false},  // set but empty: as unset
      {ColourRequest::Monochrome, std::nullopt, true}, {ColourRequest::Colour, "1", false},
      {ColourRequest::Monochrome, "1", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChoosesMonochrome(c.request, c.noColor), c.monochrome)
        << static_cast<int>(c.request) << " " << c.noColor.value_or("(unset)");
}

// The flag takes no value, so "--classic=yes" is wrong usage although "--db=/x/y" is accepted.
TEST(CommandLine, ClassicTurnsTheSelectionCountsOff) {
  EXPECT_FALSE(Parse({}).classic);
  EXPECT_FALSE(Parse({"--mono"}).classic);
  CommandLine line = Parse({"--db", "d", "--classic"});
  EXPECT_TRUE(line.classic);
  EXPECT_EQ(line.action, CommandAction::Run);
  EXPECT_EQ(Parse({"--classic=yes"}).action, CommandAction::UsageError);
}

TEST(CommandLine, HelpNamesEveryOptionAndTheUsageFitsTheTerminal) {
  std::string help = HelpText();
  for (const char* option :
       {"--db DIR", "--mono", "--color", "--classic", "--help", "--version", "TESSAVAR_DB",
        "XDG_DATA_HOME", "XDG_DATA_DIRS", "NO_COLOR", "find", "show", "compare"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  for (const std::string& text : {help, UsageText()}) {
    size_t start = 0;
    // Walks the text line by line. For "ab\n", end is 2, the length is 2 and start becomes 3, the
    // size, which stops the loop.
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      // This has to be an ASSERT: with end at npos, end + 1 would wrap to 0 and the loop would
      // start again without end.
      ASSERT_NE(end, std::string::npos) << "every line ends";
      EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
      start = end + 1;
    }
  }
  EXPECT_EQ(VersionText(), std::string("tessavar ") + TESSAVAR_VERSION + "\n");
}

}  // namespace
}  // namespace tessavar::shell
