#pragma once
// A data sheet's alternatives in the result browser: A on a sheet, while the
// additions are on.
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "databook/result_browser.h"
#include "screen/outcome.h"
#include "screen/screen.h"

namespace tessavar::databook {

// Browses the device's alternatives over the sheet: the match list holds
// them meanwhile and is put back afterwards, as is the sheet's screen after
// Back. A device without alternatives is told on the status row. The
// browser's MainMenu or Exit is returned; none when the sheet goes on.
std::optional<screen::Outcome> ListAlternatives(screen::Screen& s, database::Database& db,
                                                int device, const AlternativesFinder& alternatives);

// The data sheets' help page with the additions: the classic one and the key.
const std::vector<std::string>& SheetAdditionsHelp();

}  // namespace tessavar::databook
