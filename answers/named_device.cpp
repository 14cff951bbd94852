/*
 * Resolves a name to exactly one device, or else to an error text that the caller can show. Device
 * 0 stands for none, which callers test for.
 */
#include "answers/named_device.h"

#include "database/lookups.h"
#include "finder/sheet_commands.h"
#include "platform/text/cp437.h"

namespace tessavar::answers {

NamedDevice DeviceNamed(database::Database& db, std::string_view name) {
  std::vector<int> found = finder::DevicesNamed(db, name);
  if (found.size() == 1) return {found.front(), {}};
  if (found.empty()) return {0, "no device named '" + std::string(name) + "'"};
  std::string names;
  // Lists at most five part numbers, while the message still gives the full count.
  for (size_t i = 0; i < found.size() && i < 5; ++i)
    names += (i ? ", " : "") + platform::Cp437ToUtf8(database::PartNumber(db, found[i]));
  return {0, "'" + std::string(name) + "' names " + std::to_string(found.size()) + " devices (" +
                 names + (found.size() > 5 ? ", ..." : "") + "); give one"};
}

}  // namespace tessavar::answers
