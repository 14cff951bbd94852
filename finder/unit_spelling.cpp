#include "finder/unit_spelling.h"

#include "platform/text/cp437.h"

namespace tessavar::finder {

std::string UnitSpelling(database::ParameterId id) {
  std::string unit = platform::Cp437ToUtf8(database::Parameter(id).unit);
  // "S" is siemens; per second is "s".
  if (unit.starts_with("V/") && unit.ends_with("S")) unit.back() = 's';
  return unit;
}

}  // namespace tessavar::finder
