// Tessavar: a selection guide for operational amplifiers, on the terminal.
#include <cstdio>
#include <string>

#include "finder/finder.h"
#include "platform/terminal_console.h"
#include "shell/program.h"

// Without arguments the program works on the files of the current folder.
int main(int argc, char** argv) {
  // A command word runs the finder once on the command line instead.
  if (argc > 1 && tessavar::finder::IsFinderCommand(argv[1]))
    return tessavar::finder::RunFinder(argc, argv);
  std::string error;
  auto console = tessavar::platform::CreateTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "tessavar: %s\n", error.c_str());
    return 2;
  }
  tessavar::shell::Program program(*console, tessavar::platform::FileSystem("."));
  return tessavar::shell::RunProgram(program);
}
