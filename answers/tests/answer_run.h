#pragma once
// Running design and alternatives in the test process, as the program runs
// them, on a database folder.
#include <filesystem>
#include <string>
#include <vector>

#include "finder/tests/finder_run.h"

namespace tessavar::answers::testing {

using finder::testing::FinderResult;

// RunAnswer on the arguments (the command word first) with "--db folder".
FinderResult RunAnswerOn(const std::filesystem::path& folder, std::vector<std::string> args);

// The first field of every CSV line after the header: the names listed.
std::vector<std::string> NamesOfCsv(const std::string& csv);

}  // namespace tessavar::answers::testing
