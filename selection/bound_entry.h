#pragma once
// The entry of an own bound on a criterion row: one line in the pop-up
// panel, read as the finder reads a criterion, with the count of devices it
// keeps shown while it is typed.
#include "criteria/criteria.h"
#include "database/database.h"
#include "screen/outcome.h"
#include "screen/screen.h"
#include "selection/additions.h"
#include "selection/criteria_screen.h"

namespace tessavar::selection {

// The line starts with the row's criterion as the finder names it and an
// operator ("sr>=", "vio<="). ENTER keeps a bound that reads (the row's
// criterion, or on the supply row vccmin or vccmax) in place of the
// criterion's choice; one that does not read is refused with its message
// on the status row, and the entry stays. Esc leaves everything as it was
// (Back); F3 ends the program (Exit). The panel is cleared afterwards.
screen::Outcome EnterOwnBound(screen::Screen& s, database::Database& db,
                              criteria::CriteriaSelection& selection, Additions& add,
                              const CriteriaScreenLayout& layout, const CriteriaRow& row);

}  // namespace tessavar::selection
