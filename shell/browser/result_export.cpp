#include "shell/browser/result_export.h"

#include <emscripten.h>

#include <sstream>
#include <string>

#include "finder/listing.h"
#include "finder/match_listing.h"

namespace tessavar::shell {
namespace {

const database::Database* offered = nullptr;
std::string written;

}  // namespace

void OfferResults(const database::Database* db) {
  offered = db;
}

const database::Database* OfferedResults() {
  return offered;
}

}  // namespace tessavar::shell

extern "C" {

// The result list in format 1 (CSV) or 2 (JSON) as UTF-8, valid until the
// next call; null when no program runs or the format is none of them. The
// program waits for a key while the page calls, so the list is whole.
EMSCRIPTEN_KEEPALIVE const char* tessavar_results(int format) {
  using namespace tessavar;
  if (!shell::offered || (format != 1 && format != 2)) return nullptr;
  std::ostringstream out;
  finder::Format as = format == 1 ? finder::Format::Csv : finder::Format::Json;
  finder::WriteListing(out, finder::MatchListing(*shell::offered, as), as);
  shell::written = out.str();
  return shell::written.c_str();
}

// How many devices the result list holds.
EMSCRIPTEN_KEEPALIVE int tessavar_result_count() {
  using namespace tessavar;
  return shell::offered ? static_cast<int>(finder::MatchListing(*shell::offered).rows.size()) : 0;
}
}
