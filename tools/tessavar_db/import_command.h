#pragma once
// tessavar-db import [--classic] [OPTIONS] CSV... OUT: distributors' CSV exports to
// the catalogue database, or with --classic the catalogue sources and
// import-report.txt; either written atomically.
#include <string>
#include <vector>

#include "platform/pc/exit_status.h"

namespace tessavar::tools {

// The usage lines of the command, for the tool's help.
extern const char* const kImportHelp;

// Runs the command on the arguments after "import"; returns the exit
// status (Failure: bad input and nothing written).
platform::ExitStatus RunImport(const std::vector<std::string>& args);

}  // namespace tessavar::tools
