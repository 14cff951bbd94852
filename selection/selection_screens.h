#pragma once
// The STANDARD SELECTION and CUSTOMER SELECTION screens.
#include "database/database.h"
#include "screen/screen.h"
#include "selection/criteria.h"

namespace tessavar::selection {

void StandardSelectionScreen(screen::Screen& s, database::Database& db,
                             CriteriaSelection& selection, bool& goToCustomer, bool& exitRequested);
void CustomerSelectionScreen(screen::Screen& s, database::Database& db,
                             CriteriaSelection& selection, bool& exitRequested);

}  // namespace tessavar::selection
