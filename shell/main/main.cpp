// Tessavar: a selection guide for operational amplifiers, on the terminal.
#include <cstdio>
#include <string>

#include "platform/terminal_console.h"
#include "shell/program.h"

// No arguments are read: the program works on the files of the current folder.
int main() {
  std::string error;
  auto console = tessavar::platform::CreateTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "tessavar: %s\n", error.c_str());
    return 2;
  }
  tessavar::shell::Program program(*console, tessavar::platform::FileSystem("."));
  return tessavar::shell::RunProgram(program);
}
