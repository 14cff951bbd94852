#pragma once
// tessavar find: the devices that pass every criterion, and, when asked, the
// near misses, as a listing.
#include <ostream>
#include <string>

#include "database/database.h"
#include "finder/listing.h"
#include "finder/options.h"

namespace tessavar::finder {

struct Outcome {
  int status = 0;     // 0 some device passes, 1 none, 2 wrong usage
  std::string error;  // the message of status 2
};

// Reads the criteria and options, searches db and writes the listing in the
// format to out; the count of the table to err. A table is narrowed to
// width (0: none), with a note on err of what was left out.
Outcome RunFind(const Options& options, const database::Database& db, Format format,
                std::ostream& out, std::ostream& err, size_t width = 0);

}  // namespace tessavar::finder
