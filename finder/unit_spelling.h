#pragma once
// A parameter's unit as the finder writes it (UTF-8): the data book's unit,
// with the second of a slew rate as "s" ("V/µs"); the stored texts spell it
// in capitals, as the PC's screens show it.
#include <string>

#include "database/parameters.h"

namespace tessavar::finder {

std::string UnitSpelling(database::ParameterId id);

}  // namespace tessavar::finder
