// The program's command words design and alternatives run once and end,
// with their exit status, writing CSV to a pipe.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "answers/tests/answer_run.h"
#include "testing/program_pipe.h"

namespace tessavar::answers {
namespace {

using tessavar::testing::ProgramRun;

// Binds every test to the program under test, whose path the build supplies as TESSAVAR_PROGRAM.
ProgramRun RunProgram(const std::string& arguments) {
  return tessavar::testing::RunProgram(TESSAVAR_PROGRAM, arguments);
}

TEST(Program, TheCommandWordsRunOnce) {
  // The single quotes keep a folder path that holds spaces one argument.
  std::string db = "--db '" + finder::testing::DemoFolder().string() + "'";
  ProgramRun help = RunProgram("alternatives --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: tessavar alternatives NAME")) << help.out;
  EXPECT_TRUE(RunProgram("design --help").out.starts_with("Usage: tessavar design")) << help.out;
  ProgramRun alternatives = RunProgram("alternatives " + db + " HVN2592CD --columns name");
  EXPECT_EQ(alternatives.status, 0);
  // The whole output is compared, which fixes the header, the CRLF line ends and the single row;
  // distance is printed though only name was asked for.
  EXPECT_EQ(alternatives.out, "name,distance\r\nHVN2592CP,0\r\n");
  ProgramRun design = RunProgram("design " + db + " --gain 10 --bandwidth 20k --columns name");
  EXPECT_EQ(design.status, 0);
  // Only the header is fixed here, so the rows may change with the demo data.
  EXPECT_TRUE(design.out.starts_with("name,margin,tightest\r\n")) << design.out;
  EXPECT_EQ(RunProgram("design " + db + " --gain 1000 --bandwidth 10M").status, 1);
  // A swing must end in pp or pk, so a bare 10 is a usage error, status 2, unlike the status 1 of
  // a question without an answer.
  EXPECT_EQ(RunProgram("design " + db + " --swing 10").status, 2);
  EXPECT_EQ(RunProgram("alternatives " + db + " NOSUCHPART").status, 1);
}

}  // namespace
}  // namespace tessavar::answers
