#pragma once
// Runs a built program with its standard output in a pipe (standard error
// dropped), as a script would: its status and what it wrote.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tessavar::testing {

struct ProgramRun {
  int status = -1;
  std::string out;
};

// program is a path; arguments are shell words, already quoted.
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
  ProgramRun r;
  std::string command = "'" + program + "' " + arguments + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace tessavar::testing
