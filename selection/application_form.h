#pragma once
// The application form of the CUSTOMER SELECTION: the circuit as tessavar
// design takes it, one optional field per input; ENTER derives the criteria
// and fills them as own bounds.
#include <string>
#include <vector>

#include "criteria/criteria.h"
#include "screen/outcome.h"
#include "screen/screen.h"
#include "selection/additions.h"

namespace tessavar::selection {

struct ApplicationEntry {
  screen::Outcome end = screen::Outcome::Back;
  // The derivation's arithmetic and what was filled (code page 437), to show
  // on a help page; empty when nothing was derived (Esc, F3).
  std::vector<std::string> page;
};

// Opens with the last inputs (add.application). ENTER derives through
// add.deriveApplication: an input that does not read, or inputs that bound
// nothing, are refused with a message on the status row and the form stays;
// otherwise each derived criterion takes the bound (the supply type its
// choice) in place of what it had, and the form closes (Back). Esc closes it
// and changes nothing (Back); F3 ends the program (Exit). The caller draws
// its screen again afterwards.
ApplicationEntry EnterApplication(screen::Screen& s, criteria::CriteriaSelection& selection,
                                  Additions& add);

// The fields in form order, by the option of tessavar design they stand for.
std::vector<std::string_view> ApplicationFieldNames();

}  // namespace tessavar::selection
