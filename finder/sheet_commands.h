#pragma once
// tessavar show and tessavar compare: named devices' data sheets as text,
// and side by side.
#include <ostream>

#include "database/database.h"
#include "finder/find_command.h"
#include "finder/listing.h"
#include "finder/options.h"

namespace tessavar::finder {

// The devices a name stands for, as the data book's device reference search
// finds them for the name typed in its entry box (letters as capitals,
// blanks compacted); in database order.
std::vector<int> DevicesNamed(database::Database& db, std::string_view name);

Outcome RunShow(const Options& options, database::Database& db, std::ostream& out);
Outcome RunCompare(const Options& options, database::Database& db, Format format,
                   std::ostream& out);

}  // namespace tessavar::finder
