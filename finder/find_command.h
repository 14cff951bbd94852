#pragma once
// tessavar find: the devices that pass every criterion, and, when asked, the
// near misses, as a listing.
#include <ostream>
#include <string>
#include <vector>

#include "database/database.h"
#include "finder/criterion_text.h"
#include "finder/listing.h"
#include "finder/match_listing.h"
#include "finder/options.h"
#include "platform/pc/exit_status.h"

namespace tessavar::finder {

struct Outcome {
  // Success: some device passes; Failure: none does; Usage: wrong usage.
  platform::ExitStatus status = platform::ExitStatus::Success;
  std::string error;  // the message of a wrong usage
};

// The search: every device judged against every criterion. The matches in
// database order; the devices failing at most near criteria, the fewest
// failures first, then the smallest miss, then database order.
struct Found {
  int device;
  std::vector<size_t> failed;  // indexes of the criteria failed
  double worstMiss = 0;        // the largest miss, in decades (MissDecades)
};
struct Search {
  std::vector<int> matches;
  std::vector<Found> misses;
};
Search SearchDevices(const database::Database& db, const std::vector<Criterion>& criteria,
                     int near);

// How a device fails a criterion, for the column "fails"; the supply
// voltages of the range that range picks.
Failure FailureOf(const database::Database& db, int device, const Criterion& criterion,
                  criteria::SupplyRange range = criteria::SupplyRange::OwnKind);

// The listed fields: those of --columns, or the name, the criteria's fields
// and the usual figures; JSON, for scripts, always the same keys: the name
// and every short name.
struct Columns {
  std::vector<const Field*> fields;
  std::string error;
};
Columns ChooseColumns(const Options& options, const std::vector<Criterion>& criteria,
                      Format format);

// Reads the criteria and options, searches db and writes the listing in the
// format to out; the count of the table to err. A table is narrowed to
// width (0: none), with a note on err of what was left out.
Outcome RunFind(const Options& options, const database::Database& db, Format format,
                std::ostream& out, std::ostream& err, size_t width = 0);

}  // namespace tessavar::finder
