#include "databook/data_book_menu.h"

namespace tessavar::databook {

// Placeholder until the data book lands: returns at once.
void RunDataBookMenu(screen::Screen&, database::Database&, bool&) {}

}  // namespace tessavar::databook
