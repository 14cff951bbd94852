#pragma once
// The text that stays in the user's terminal when the program ends: the rows
// of the text page down to the cursor, as UTF-8 lines without trailing blanks.
#include <string>
#include <vector>

#include "platform/pc/console.h"

namespace tessavar::platform {

std::vector<std::string> LeftTextLines(const DisplaySource& source);

}  // namespace tessavar::platform
