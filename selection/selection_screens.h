#pragma once
// The STANDARD SELECTION and CUSTOMER SELECTION screens.
#include "criteria/criteria.h"
#include "database/database.h"
#include "screen/outcome.h"
#include "screen/screen.h"

namespace tessavar::selection {

// Either screen ends with Back (Esc, R), MainMenu (F2, or F2 in its
// parameter menu or its search) or Exit (F3 there); the standard screen
// also with Customer (C).
screen::Outcome StandardSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection);
screen::Outcome CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection);

}  // namespace tessavar::selection
