#pragma once
// The --help texts of the three commands.
#include <string>

#include "finder/options.h"

namespace tessavar::finder {

std::string HelpText(Command command);

}  // namespace tessavar::finder
