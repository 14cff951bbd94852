#pragma once
// tessavar find: the devices that pass every criterion, and, when asked, the
// near misses, as a listing.
#include <ostream>
#include <string>

#include "database/database.h"
#include "finder/listing.h"
#include "finder/options.h"
#include "platform/exit_status.h"

namespace tessavar::finder {

struct Outcome {
  // Success: some device passes; Failure: none does; Usage: wrong usage.
  platform::ExitStatus status = platform::ExitStatus::Success;
  std::string error;  // the message of a wrong usage
};

// Reads the criteria and options, searches db and writes the listing in the
// format to out; the count of the table to err. A table is narrowed to
// width (0: none), with a note on err of what was left out.
Outcome RunFind(const Options& options, const database::Database& db, Format format,
                std::ostream& out, std::ostream& err, size_t width = 0);

}  // namespace tessavar::finder
