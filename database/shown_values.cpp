#include "database/shown_values.h"

#include "database/lookups.h"
#include "platform/text/short_text.h"

namespace tessavar::database {
namespace {

std::string Shown(std::string text) {
  return IsKnown(text) ? text : std::string();
}

}  // namespace

bool IsKnown(std::string_view value) {
  return value != NotAvailable && value.find_first_not_of(' ') != std::string_view::npos;
}

ShownRange ShownEnds(const Database& db, int device, ParameterId id) {
  ValuePair pair = PairValue(db, device, id);
  if (id == ParameterId::TemperatureRange)
    return {Shown(std::string(pair.minimum)), Shown(std::string(pair.maximum))};
  if (id == ParameterId::VccDual || id == ParameterId::VccSingle)
    return {Shown(platform::CompactBlanks(pair.minimum)),
            Shown(platform::CompactBlanks(pair.maximum))};
  return {};
}

}  // namespace tessavar::database
