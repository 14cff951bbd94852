#pragma once
// Which stored values the screens show as figures. The value "999" marks a
// figure the data book does not print, and an empty text (or blanks only)
// is no value at all: a cell shows nothing for either, and a sentence says
// that the figure is not available or leaves that part out. The data book
// pages, the data sheets and the information window all decide here.
#include <string>
#include <string_view>

#include "database/database.h"
#include "database/parameters.h"

namespace tessavar::database {

// Whether a stored text is a figure to show: neither exactly "999" nor
// empty or blanks only.
bool IsKnown(std::string_view value);

// The two ends of a range as the screens show them, each empty when it is
// not known; each end is judged by itself.
struct ShownRange {
  std::string minimum;
  std::string maximum;
};

// TemperatureRange as stored; VccDual and VccSingle with their blanks
// compacted, as the supply cells show them. Empty for other parameters.
ShownRange ShownEnds(const Database& db, int device, ParameterId id);

}  // namespace tessavar::database
