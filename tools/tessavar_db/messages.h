#pragma once
// What the tool says on standard error: located messages in the form
// editors jump to ("FILE:LINE:COLUMN: error: ..."), the others after the
// tool's name.
#include <string_view>

#include "database/catalogue.h"

namespace tessavar::tools {

inline constexpr const char* kToolName = "tessavar-db";

// Every warning and error (up to a hundred; then how many more there are).
void ReportDiagnostics(const database::Diagnostics& d);

// "tessavar-db: TEXT"
void Say(std::string_view text);

// Flushes and closes standard output; false, after saying why, when
// anything written there was lost (a full disk, a closed pipe).
bool CloseStandardOutput();

}  // namespace tessavar::tools
