#include "databook/result_browser.h"

namespace tessavar::databook {

// Placeholder until the browser lands: returns at once.
void BrowseResults(screen::Screen&, const database::Database&, bool&, bool&) {}

}  // namespace tessavar::databook
