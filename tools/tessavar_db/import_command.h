#pragma once
// tessavar-db import [OPTIONS] CSV... SRC_DIR: distributors' CSV exports to
// the catalogue sources, written atomically with import-report.txt.
#include <string>
#include <vector>

namespace tessavar::tools {

// The usage lines of the command, for the tool's help.
extern const char* const kImportHelp;

// Runs the command on the arguments after "import"; returns the exit
// status (0 done, 1 bad input and nothing written, 2 wrong usage).
int RunImport(const std::vector<std::string>& args);

}  // namespace tessavar::tools
