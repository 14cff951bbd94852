#pragma once
// The numeric columns of the catalogue: a text there that the search cannot
// read as a number (other than the empty text and "999") means a device that
// no search can find.
#include <string_view>
#include <vector>

#include "database/catalogue.h"

namespace tessavar::tools {

enum class NumberTexts {
  Refused,  // errors (a build)
  Taken,    // warnings (a build with --lenient)
  Dumped,   // warnings that a build needs --lenient (a dump)
};

// Every cell of a numeric column whose text is no number.
void CheckNumberTexts(const std::vector<database::CatalogueRow>& rows, std::string_view file,
                      NumberTexts severity, database::Diagnostics& d);

}  // namespace tessavar::tools
