#include "selection/selection_screens.h"

namespace tessavar::selection {

// Placeholders until the selection screens land: they return at once.
void StandardSelectionScreen(screen::Screen&, database::Database&, CriteriaSelection&, bool&,
                             bool&) {}
void CustomerSelectionScreen(screen::Screen&, database::Database&, CriteriaSelection&, bool&) {}

}  // namespace tessavar::selection
