#pragma once
// The program's current result list (the match list of the last search or
// data book) as the finder writes it, for the page's downloads.
#include "database/database.h"

namespace tessavar::shell {

// The database whose result list the page may ask for; null when none.
void OfferResults(const database::Database* db);
// The database offered last; null when none.
const database::Database* OfferedResults();

}  // namespace tessavar::shell
