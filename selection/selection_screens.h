#pragma once
// The STANDARD SELECTION and CUSTOMER SELECTION screens.
#include "criteria/criteria.h"
#include "database/database.h"
#include "screen/outcome.h"
#include "screen/screen.h"
#include "selection/additions.h"

namespace tessavar::selection {

// Either screen ends with Back (Esc, R), MainMenu (F2, or F2 in its
// parameter menu or its search) or Exit (F3 there); the standard screen
// also with Customer (C).
screen::Outcome StandardSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection);
screen::Outcome CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection);

// The same screens with the additions: while shown, the count of devices the
// selection keeps beside the title and a count beside each choice of an open
// list; N switches them on and off (off, the own bounds are dropped), B on a
// row types an own bound. Off, the screens look as the classic ones do.
screen::Outcome StandardSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection, Additions& add);
screen::Outcome CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                                        criteria::CriteriaSelection& selection, Additions& add);

}  // namespace tessavar::selection
